#include "FMain.h"

#include <QTimer>

namespace {
const TShellProgram ProgramData = {.Name = "tovik-copy",
                                   .Caption = "Copy Tovik",
                                   .ClientWidth = 785,
                                   .ClientHeight = 609,
                                   .UserAgent = "Mozilla/3.0 (compatible; Indy Library)",
                                   .AppVersion = "2.0",
                                   .UpdateWord = "copy"};
} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}

void TfrmMain::FormCreate() {
    TShellForm::FormCreate();
    // The start-up checks run once at start even while the welcome page shows.
    Timer1->start();
}
