// The main form of tovik-simvo: the shell's frame and the program's own pages.
#pragma once

#include "FShell.h"

class TfrmMain : public TShellForm {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* Parent = nullptr);
    ~TfrmMain() override;
};
