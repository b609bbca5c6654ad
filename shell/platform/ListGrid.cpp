#include "ListGrid.h"

#include <QAbstractItemView>

void ShowGridLines(QAbstractItemView* View) {
    View->setStyleSheet("::item { border-right: 1px solid #d8d8d8; "
                        "border-bottom: 1px solid #d8d8d8; }"
                        "::item:selected { background: #3b6fb6; color: #ffffff; }");
}
