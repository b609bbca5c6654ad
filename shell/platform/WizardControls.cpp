#include "WizardControls.h"

#include <QFileDialog>
#include <QLabel>
#include <QStringList>

QLabel* AddLabel(QWidget* Page, const QString& Text, int Left, int Top, int Width) {
    auto* label = new QLabel(Text, Page);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(Left, Top, Width, 22);
    return label;
}

QLabel* AddHeading(QWidget* Page, const QString& Text, int Width) {
    QLabel* heading = AddLabel(Page, Text, 16, 8, Width);
    QFont font("Arial");
    font.setBold(true);
    font.setPixelSize(15);
    heading->setFont(font);
    heading->setWordWrap(true);
    heading->setFixedHeight(40);
    return heading;
}

QString QtFilter(const QString& Filter) {
    QStringList parts = Filter.split(u'|');
    QString text = parts.value(0).section(u'(', 0, 0).trimmed();
    return text + " (" + parts.value(1).replace(u';', u' ') + ")";
}

QString ShowFileDialog(QWidget* Parent, TFileDialogKind Kind, const QString& Title,
                       const QString& Filter, const QString& FolderStart) {
    switch (Kind) {
    case TFileDialogKind::Folder:
        return QFileDialog::getExistingDirectory(Parent, Title, FolderStart);
    case TFileDialogKind::Save:
        return QFileDialog::getSaveFileName(Parent, Title, QString(), QtFilter(Filter));
    case TFileDialogKind::Open:
        break;
    }
    return QFileDialog::getOpenFileName(Parent, Title, QString(), QtFilter(Filter));
}
