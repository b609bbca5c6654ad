/*
 * Hands the command line to RunProgram for a TfrmMain and returns its result as the exit code.
 */
#include "FMain.h"
#include "ProgramStart.h"

int main(int argc, char** argv) {
    return RunProgram<TfrmMain>(argc, argv);
}
