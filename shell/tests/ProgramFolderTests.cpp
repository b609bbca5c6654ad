// The program folder is the executable's own, whatever its name: a copy of the
// probe is started from folders with unusual names.
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct FolderNameCase {
    const char* Name;
    QByteArray Bytes; // the folder's name as the file system holds it
    bool Usable;      // whether the program may run from there
};

void PrintTo(const FolderNameCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Paths as bytes: a name that is not valid text has no QString.
bool CopyExecutable(const QByteArray& From, const QByteArray& To) {
    std::ifstream in(From.constData(), std::ios::binary);
    std::ofstream out(To.constData(), std::ios::binary);
    out << in.rdbuf();
    out.close();
    return out && ::chmod(To.constData(), 0700) == 0;
}

QByteArray RunFolderProbe(const QByteArray& Executable) {
    FILE* pipe = ::popen(("'" + Executable + "' folder").constData(), "r");
    QByteArray output;
    char chunk[4096];
    for (size_t n; pipe && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        output.append(chunk, qsizetype(n));
    if (pipe)
        ::pclose(pipe);
    return output;
}

// Removes the copy and its folder on every path of the test.
struct ProbeCopy {
    QByteArray Folder, File;
    ~ProbeCopy() {
        ::unlink(File.constData());
        ::rmdir(Folder.constData());
    }
};

class ProgramFolderTest : public ::testing::TestWithParam<FolderNameCase> {};

TEST_P(ProgramFolderTest, IsTheExecutablesFolderOrNone) {
    QTemporaryDir root;
    QByteArray folder = QFile::encodeName(root.path()) + '/' + GetParam().Bytes;
    ProbeCopy copy{folder, folder + "/tovik_shell_probe"};
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    ASSERT_TRUE(CopyExecutable(TOVIK_SHELL_PROBE, copy.File));
    EXPECT_EQ(RunFolderProbe(copy.File), GetParam().Usable ? folder + '/' : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(Names, ProgramFolderTest,
                         ::testing::Values(FolderNameCase{"Plain", "programs", true},
                                           FolderNameCase{"Accented", "Caf\xC3\xA9 \xCE\xA9", true},
                                           FolderNameCase{"Blanks", "my programs", true},
                                           FolderNameCase{"NotUtf8", "bad\xFF\xFEname", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
