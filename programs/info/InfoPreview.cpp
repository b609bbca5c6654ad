#include "InfoPreview.h"

#include "platform/ColorComboBox.h"

#include <QFontMetrics>
#include <QPainter>

QFont LabelFont(const TPreviewFont& Font) {
    QFont font(Font.Name);
    font.setBold(Font.Bold);
    font.setUnderline(Font.Underline);
    font.setItalic(Font.Italic);
    // Qt sizes a font by its em; the labels are sized by the whole cell.
    int size = Font.Height;
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() > Font.Height)
        font.setPixelSize(--size);
    return font;
}

TInfoPreview::TInfoPreview(const QRect& Area, QWidget* Parent) : QWidget(Parent) {
    setGeometry(Area);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TInfoPreview::SetGeometry(const TPreviewGeometry& Geometry) {
    FGeometry = Geometry;
    update();
}

void TInfoPreview::DrawLabel(QPainter& Painter, const TPreviewLabel& Label) const {
    // Fitting the font to its cell tries sizes, so it is done once a label.
    const QFont font = LabelFont(Label.Font);
    const QFontMetrics metrics(font);
    const QRect bounds(Label.Position,
                       QSize(metrics.horizontalAdvance(Label.Caption), metrics.height()));
    Painter.setFont(font);
    Painter.setPen(ScreenColor(Label.Color));
    Painter.drawText(bounds, Qt::AlignLeft | Qt::AlignTop, Label.Caption);
}

void TInfoPreview::paintEvent(QPaintEvent*) {
    const TPreviewGeometry& g = FGeometry;
    QPainter painter(this);
    painter.translate(-pos());
    // The border is drawn inside the box, as wide as the pen.
    painter.fillRect(g.Box, ScreenColor(g.PenColor));
    painter.fillRect(g.Box.adjusted(g.PenWidth, g.PenWidth, -g.PenWidth, -g.PenWidth),
                     ScreenColor(g.BoxColor));
    DrawLabel(painter, g.Title);
    DrawLabel(painter, g.Body);
    painter.fillRect(g.HeaderBand, ScreenColor(g.HeaderColor));
    DrawLabel(painter, g.Header);
}
