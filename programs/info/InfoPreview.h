// Draws the page-1 preview of the box from its computed geometry.
#pragma once

#include "UInfoPreview.h"

#include <QFont>
#include <QWidget>

class TInfoPreview : public QWidget {
    Q_OBJECT

  public:
    // Area is the part of the page, in page coordinates, the preview may draw in.
    TInfoPreview(const QRect& Area, QWidget* Parent);

    void SetGeometry(const TPreviewGeometry& Geometry);
    const TPreviewGeometry& Geometry() const { return FGeometry; }

  protected:
    void paintEvent(QPaintEvent* Event) override;

  private:
    void DrawLabel(QPainter& Painter, const TPreviewLabel& Label) const;

    TPreviewGeometry FGeometry;
};

// A font whose character cell is Font.Height pixels high, as the labels use.
QFont LabelFont(const TPreviewFont& Font);
