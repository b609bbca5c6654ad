// A colour list: named standard and extended colours plus one custom entry,
// as the sales-copy wizard offers for its page and block colours.
#pragma once

#include "UUtils.h"

#include <QComboBox>

class TColorBox : public QComboBox {
    Q_OBJECT

  public:
    explicit TColorBox(const QString& Name, TColor Start, QWidget* Parent = nullptr);

    TColor Selected() const;
    // A colour outside the named ones becomes the custom entry.
    void SetSelected(TColor Color);

  private:
    void ChooseCustom(int Index);
};
