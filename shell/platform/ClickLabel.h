// Labels that answer a mouse click: the banner pictures and the link labels.
#pragma once

#include <QLabel>

class TClickLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* Event) override;
};

// An underlined link that opens its address in the user's browser when clicked.
class TLinkLabel : public TClickLabel {
    Q_OBJECT

  public:
    explicit TLinkLabel(QWidget* Parent = nullptr);

    void SetLink(const QString& Caption, const QString& URL);
    QString URL() const { return FURL; }

  private:
    QString FURL;
};
