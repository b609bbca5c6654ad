// The shell's network steps: news check, news dialog and update check.
#include "FShell.h"

void TShellForm::RunStartupChecks() {}

void TShellForm::btnNewsClick() {}

void TShellForm::btnUpdateClick() {}
