#include "FMain.h"

namespace {
const TShellProgram ProgramData = {.Name = "tovik-forum",
                                   .Caption = "Forum Tovik",
                                   .ClientWidth = 896,
                                   .ClientHeight = 640,
                                   .UserAgent = "Mozilla/3.0 (compatible; Indy Library)",
                                   .AppVersion = "2.0",
                                   .UpdateWord = "forum"};
} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}
