#include "FMain.h"

namespace {
const TShellProgram ProgramData = {.Name = "tovik-simvo",
                                   .Caption = "Simvo Tovik",
                                   .ClientWidth = 739,
                                   .ClientHeight = 626,
                                   .AppVersion = "2.01",
                                   .UpdateWord = "simvo",
                                   .UpdateName = "bsSkinSpeedButton1",
                                   .HelpName = "bsSkinSpeedButton2"};
} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}
