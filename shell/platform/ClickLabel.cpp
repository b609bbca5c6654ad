/*
 * Turns a left-button release inside a label into a clicked signal, which the link label uses to
 * open its stored address.
 */
#include "ClickLabel.h"

#include "UUtils.h"

#include <QMouseEvent>

void TClickLabel::mouseReleaseEvent(QMouseEvent* Event) {
    QLabel::mouseReleaseEvent(Event);
    // The label still gets the release when the pointer was dragged off it, so the position
    // decides whether it counts.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        emit clicked();
}

TLinkLabel::TLinkLabel(QWidget* Parent) : TClickLabel(Parent) {
    setObjectName("TLinkLabel");
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont font("Arial");
    font.setUnderline(true);
    setFont(font);
    setProperty("link", true);
    connect(this, &TClickLabel::clicked, this, [this] { OpenURLInBrowser(FURL); });
}

void TLinkLabel::SetLink(const QString& Caption, const QString& URL) {
    setText(Caption);
    FURL = URL;
}
