#include "UWidgets.h"

#include <QBoxLayout>
#include <QPushButton>

QBoxLayout* DialogButtonRow(QPushButton*& Ok, const QString& OkCaption, QPushButton*& Cancel,
                            const QString& CancelCaption) {
    Ok = Named(new QPushButton(OkCaption), "btnOk");
    Cancel = Named(new QPushButton(CancelCaption), "btnCancel");
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Ok);
    row->addWidget(Cancel);
    return row;
}
