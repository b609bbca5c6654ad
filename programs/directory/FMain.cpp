#include "FMain.h"

namespace {
const TShellProgram ProgramData = {.Name = "tovik-directory",
                                   .Caption = "Directory Tovik",
                                   .ClientWidth = 919,
                                   .ClientHeight = 663,
                                   .AppVersion = "2.0",
                                   .UpdateWord = "directory",
                                   .MakeMoneyName = "btnmakemoney",
                                   .UpdateName = "bsSkinSpeedButton1",
                                   .HelpName = "bsSkinSpeedButton2"};
} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}
