#include "FMain.h"

#include <QPushButton>

namespace {
const TShellProgram ProgramData = {.Name = "tovik-coupon",
                                   .Caption = "Coupon Tovik",
                                   .ClientWidth = 840,
                                   .ClientHeight = 587,
                                   .AppVersion = "2.0",
                                   .UpdateWord = "coupon",
                                   .UpdateName = "bsSkinSpeedButton1",
                                   .HelpName = "bsSkinSpeedButton2",
                                   .ThanksName = "bsSkinButton1"};
} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    disconnect(btnThanks, nullptr, this, nullptr);
    connect(btnThanks, &QPushButton::clicked, this, &TfrmMain::bsSkinButton1Click);
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}

void TfrmMain::bsSkinButton1Click() {
    btnThanksClick();
}
