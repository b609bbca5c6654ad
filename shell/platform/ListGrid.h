// Grid lines between the rows and columns of a report-style list.
#pragma once

class QAbstractItemView;

// A style rule for items replaces the list's selection colours, so the
// highlighted row gets them back here.
void ShowGridLines(QAbstractItemView* View);
