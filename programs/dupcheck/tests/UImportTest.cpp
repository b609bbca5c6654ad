/*
 * Checks how an article file is recognised by its name, read, decoded and refused. The reading
 * tests use fixtures from the source tree or files made in a temporary folder, and look at the Ok,
 * Text, IsHtml and Error fields of the result. Refused paths are built inside the test by a
 * function held in the case, since the folder does not exist before. A watchdog thread runs beside
 * those reads, so that a reader blocked on a pipe ends in a failure and not in a hang.
 */
#include "UImport.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

QString Fixture(const QString& Name) {
    return SourceFile("programs/dupcheck/tests/fixtures/" + Name);
}

struct KindCase {
    const char* Path;
    TImportKind Kind;
};

// GoogleTest finds this overload through the namespace of KindCase and shows the path in place of
// the raw bytes of the struct.
void PrintTo(const KindCase& Case, std::ostream* Out) {
    *Out << Case.Path;
}

class ImportKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ImportKindTest, ChosenByTheExtensionOnly) {
    EXPECT_EQ(ImportKindOf(GetParam().Path), GetParam().Kind);
}

// Two cases carry a document-like ending in a folder name, so the extension has to be taken after
// the last slash. A name without an extension counts as plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportKindTest,
    ::testing::Values(KindCase{"/home/a/report.doc", TImportKind::WordDocument},
                      KindCase{"/home/a/REPORT.DOC", TImportKind::WordDocument},
                      KindCase{"/home/a/report.docx", TImportKind::WordXmlDocument},
                      KindCase{"/home/a/notes.txt", TImportKind::PlainText},
                      KindCase{"/home/my.docs/notes.txt", TImportKind::PlainText},
                      KindCase{"/home/a.doc/notes", TImportKind::PlainText},
                      KindCase{"/home/a/letter.rtf", TImportKind::RichText},
                      KindCase{"/home/a/letter.RTF", TImportKind::RichText}));

// Contains is UTF-8 and needs to be only a part of the text read.
struct ReadCase {
    const char* File;
    bool IsHtml;
    const char* Contains;
};

void PrintTo(const ReadCase& Case, std::ostream* Out) {
    *Out << Case.File;
}

class ReadArticleFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadArticleFileTest, GivesTheTextWithItsAccents) {
    const TImportedText Read = ReadArticleFile(Fixture(GetParam().File));
    // An assertion stops here with the reader's own message, as the later checks mean little
    // without a text.
    ASSERT_TRUE(Read.Ok) << Read.Error.toStdString();
    EXPECT_EQ(Read.IsHtml, GetParam().IsHtml);
    EXPECT_TRUE(Read.Text.contains(QString::fromUtf8(GetParam().Contains)))
        << Read.Text.toStdString();
}

// The two plain text fixtures expect the same string, so the result must not depend on how a file
// is encoded. Only the RTF file is expected as HTML, with its bold text in tags.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadArticleFileTest,
    ::testing::Values(ReadCase{"article-utf8.txt", false, "Caf\u00E9 cr\u00E8me, it\u2019s"},
                      ReadCase{"article-1252.txt", false, "Caf\u00E9 cr\u00E8me, it\u2019s"},
                      ReadCase{"article.rtf", true, "<b>Bold start</b>"},
                      ReadCase{"article.doc", false, "caf\u00E9 au lait"},
                      ReadCase{"article.docx", false, "caf\u00E9 au lait"}));

// The file must be read by its own extension although its folder ends in .doc. The expected text
// still has its CR LF, so line ends must come through unchanged.
TEST(ReadArticleFile, AFolderNamedLikeADocumentHoldsPlainText) {
    TempProgramFolder Folder;
    ASSERT_TRUE(QDir(Folder.Path()).mkdir("old.doc"));
    Folder.Write("old.doc/notes.txt", "plain words\r\n");
    const TImportedText Read = ReadArticleFile(Folder.File("old.doc/notes.txt"));
    ASSERT_TRUE(Read.Ok);
    EXPECT_EQ(Read.Text, "plain words\r\n");
}

// Covers a file that does not exist and a .doc that holds eight bytes and nothing more. Both must
// give an error text as well as a false Ok.
TEST(ReadArticleFile, FailuresSayWhy) {
    TempProgramFolder Folder;
    Folder.Write("broken.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    for (const QString& Path : {Folder.File("missing.txt"), Folder.File("broken.doc")}) {
        const TImportedText Read = ReadArticleFile(Path);
        EXPECT_FALSE(Read.Ok) << Path.toStdString();
        EXPECT_FALSE(Read.Error.isEmpty());
    }
}

// Reason is a piece of the expected error text, not the whole message.
struct RefusedCase {
    const char* Name;
    std::function<QString(const TempProgramFolder&)> Make; // gives the path to import
    const char* Reason;
};

void PrintTo(const RefusedCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Opens a pipe for writing once a few seconds have passed, so that a reader that waits for
// a writer gets an empty file instead of hanging the test.
class PipeWatchdog {
  public:
    // The thread keeps its own copy of the path. It waits at most 50 times 100 ms, about five
    // seconds, in short steps so that it notices FDone soon.
    explicit PipeWatchdog(const QString& Path)
        : FThread([this, Path] {
              for (int i = 0; i < 50 && !FDone; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              // Opening the pipe for writing releases a blocked reader, and closing it when Writer
              // goes out of scope gives that reader the end of the file. Append keeps an ordinary
              // file from being emptied.
              if (!FDone) {
                  QFile Writer(Path);
                  (void)Writer.open(QIODevice::WriteOnly | QIODevice::Append);
              }
          }) {}
    // The flag must be set before the join, or the join would sit out the whole wait. Without the
    // join, destroying a running std::thread would end the program.
    ~PipeWatchdog() {
        FDone = true;
        FThread.join();
    }
    // The thread holds this, so the object must stay where it was made.
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

  private:
    // FDone is declared before FThread because members are initialised in that order and the
    // thread reads the flag at once.
    std::atomic<bool> FDone = false;
    std::thread FThread;
};

class RefusedFileTest : public ::testing::TestWithParam<RefusedCase> {};

// The watchdog is created after the folder and so destroyed first, which ends its thread while the
// folder object still exists. The error must start with the path and a colon, followed somewhere
// by the reason.
TEST_P(RefusedFileTest, SaysWhyWithoutReadingIt) {
    TempProgramFolder Folder;
    const QString Path = GetParam().Make(Folder);
    PipeWatchdog Watchdog(Path);
    const TImportedText Read = ReadArticleFile(Path);
    EXPECT_FALSE(Read.Ok);
    EXPECT_TRUE(Read.Text.isEmpty());
    EXPECT_TRUE(Read.Error.startsWith(Path + ": ")) << Read.Error.toStdString();
    EXPECT_TRUE(Read.Error.contains(GetParam().Reason)) << Read.Error.toStdString();
}

// EXPECT is used in these helpers because the ASSERT macros return without a value and do not
// compile in a function that returns one.
QString Fifo(const TempProgramFolder& Folder, const QString& Name) {
    const QString Path = Folder.File(Name);
    EXPECT_EQ(mkfifo(QFile::encodeName(Path).constData(), 0600), 0);
    return Path;
}

// The link has an ordinary .txt name, so a refusal depends on looking at what it points to.
QString LinkTo(const TempProgramFolder& Folder, const QString& Target, const QString& Name) {
    const QString Path = Folder.File(Name);
    EXPECT_TRUE(QFile::link(Target, Path));
    return Path;
}

// Resizing sets the length without writing the data, which keeps a file over the limit quick to
// make.
QString SparseFile(const TempProgramFolder& Folder, qint64 Size) {
    const QString Path = Folder.File("huge.txt");
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly) && File.resize(Size));
    return Path;
}

// The pipe is tried under a .txt and a .doc name, as the refusal must not depend on the kind of
// import. The size case is one byte over the limit. The names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"Pipe", [](const auto& F) { return Fifo(F, "article.txt"); }, "a pipe"},
        RefusedCase{"PipeNamedLikeADocument", [](const auto& F) { return Fifo(F, "article.doc"); },
                    "a pipe"},
        RefusedCase{"LinkToADevice",
                    [](const auto& F) { return LinkTo(F, "/dev/null", "article.txt"); },
                    "a device"},
        RefusedCase{"Folder",
                    [](const auto& F) {
                        QDir(F.Path()).mkdir("notes.txt");
                        return F.File("notes.txt");
                    },
                    "a folder"},
        RefusedCase{"OverTheSizeLimit",
                    [](const auto& F) { return SparseFile(F, MaxArticleBytes + 1); },
                    "larger than 32 MB"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The limit itself is still allowed. Each 'a' is one byte and one character, so the text length
// must equal the byte count.
TEST(ReadArticleFile, AFileAtTheSizeLimitIsRead) {
    TempProgramFolder Folder;
    QFile File(Folder.File("limit.txt"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    ASSERT_TRUE(File.write(QByteArray(MaxArticleBytes, 'a')) == MaxArticleBytes);
    // Closing writes out what QFile still buffers; without it the reader could see a shorter file.
    File.close();
    const TImportedText Read = ReadArticleFile(File.fileName());
    ASSERT_TRUE(Read.Ok) << Read.Error.toStdString();
    EXPECT_EQ(Read.Text.size(), MaxArticleBytes);
}

// The bytes C3 A9 are valid UTF-8 for é. E9 followed by a space is not, so the whole second text
// is taken as Windows-1252, where 96 is the en dash; in Latin-1 it would be a control character.
TEST(DecodeArticleBytes, Utf8WhenValidElseWindows1252) {
    EXPECT_EQ(DecodeArticleBytes("caf\xC3\xA9"), QString::fromUtf8("caf\u00E9"));
    EXPECT_EQ(DecodeArticleBytes("caf\xE9 \x96"), QString::fromUtf8("caf\u00E9 \u2013"));
}

} // namespace
