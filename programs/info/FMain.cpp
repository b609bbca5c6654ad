#include "FMain.h"

namespace {
const TShellProgram ProgramData = {.Name = "tovik-info",
                                   .Caption = "Info Tovik",
                                   .ClientWidth = 862,
                                   .ClientHeight = 670,
                                   .AppVersion = "2.0",
                                   .UpdateWord = "info",
                                   .CanMaximize = false};
} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}
