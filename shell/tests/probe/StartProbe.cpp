// The shell's program start around an empty window, for tests that start copies
// of a program: prints "open" once the window exists and "message: TEXT" for each
// message the start would show, which it answers with OK.
#include "ProgramStart.h"

#include <QWidget>
#include <cstdio>

namespace {
class TProbeWindow : public QWidget {
  public:
    TProbeWindow() {
        std::printf("open\n");
        std::fflush(stdout);
    }
};
} // namespace

int main(int argc, char** argv) {
    TSkinMessage::SetAnswerer([](const QString& Text, TMsgDlgType, TMsgDlgButtons) {
        std::printf("message: %s\n", qPrintable(QString(Text).replace(u'\n', u' ')));
        std::fflush(stdout);
        return int(mrOk);
    });
    return RunProgram<TProbeWindow>(argc, argv);
}
