/*
 * Keeps one label for reuse: each message hides it, resizes it and places its top right corner at
 * the given point, until a single-shot timer or a click hides it.
 */
#include "MessageHint.h"

#include <QTimer>

TMessageHint::TMessageHint(QWidget* Parent)
    : QLabel(Parent, Qt::ToolTip | Qt::FramelessWindowHint), FHide(new QTimer(this)) {
    setObjectName("LMDMessageHint1");
    // Server text: never read as rich text.
    setTextFormat(Qt::PlainText);
    setMargin(6);
    setFrameShape(QFrame::Box);
    setStyleSheet(
        "TMessageHint { background: #ffffe1; color: #000000; border: 1px solid #404040; }");
    FHide->setSingleShot(true);
    FHide->setInterval(ShowMs);
    connect(FHide, &QTimer::timeout, this, &QWidget::hide);
}

void TMessageHint::ShowMessage(const QString& Text, const QPoint& Point) {
    hide();
    setText(QString(Text).replace("\r\n", "\n"));
    // The move below subtracts width(), so the label must already have the size of the new text.
    adjustSize();
    move(Point.x() - width(), Point.y());
    show();
    FHide->start();
}

void TMessageHint::mousePressEvent(QMouseEvent*) {
    hide();
}
