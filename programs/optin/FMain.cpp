#include "FMain.h"

namespace {
const TShellProgram ProgramData = {.Name = "tovik-optin",
                                   .Caption = "Optin Tovik",
                                   .ClientWidth = 810,
                                   .ClientHeight = 556,
                                   .AppVersion = "2.01",
                                   .UpdateWord = "optin"};
} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}
