// A small frameless hint that points at a spot of a window: plain text,
// gone after a while or at a click.
#pragma once

#include <QLabel>

class QTimer;

class TMessageHint : public QLabel {
    Q_OBJECT

  public:
    static constexpr int ShowMs = 15000;

    explicit TMessageHint(QWidget* Parent);

    // Closes a hint already showing, then shows Text below and left of Point (global).
    void ShowMessage(const QString& Text, const QPoint& Point);

  protected:
    void mousePressEvent(QMouseEvent* Event) override;

  private:
    QTimer* FHide;
};
