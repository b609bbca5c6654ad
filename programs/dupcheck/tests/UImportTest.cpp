#include "UImport.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Fixture(const QString& Name) {
    return SourceFile("programs/dupcheck/tests/fixtures/" + Name);
}

struct KindCase {
    const char* Path;
    TImportKind Kind;
};

void PrintTo(const KindCase& Case, std::ostream* Out) {
    *Out << Case.Path;
}

class ImportKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ImportKindTest, ChosenByTheExtensionOnly) {
    EXPECT_EQ(ImportKindOf(GetParam().Path), GetParam().Kind);
}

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
    ASSERT_TRUE(Read.Ok) << Read.Error.toStdString();
    EXPECT_EQ(Read.IsHtml, GetParam().IsHtml);
    EXPECT_TRUE(Read.Text.contains(QString::fromUtf8(GetParam().Contains)))
        << Read.Text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadArticleFileTest,
    ::testing::Values(ReadCase{"article-utf8.txt", false, "Caf\u00E9 cr\u00E8me, it\u2019s"},
                      ReadCase{"article-1252.txt", false, "Caf\u00E9 cr\u00E8me, it\u2019s"},
                      ReadCase{"article.rtf", true, "<b>Bold start</b>"},
                      ReadCase{"article.doc", false, "caf\u00E9 au lait"},
                      ReadCase{"article.docx", false, "caf\u00E9 au lait"}));

TEST(ReadArticleFile, AFolderNamedLikeADocumentHoldsPlainText) {
    TempProgramFolder Folder;
    ASSERT_TRUE(QDir(Folder.Path()).mkdir("old.doc"));
    Folder.Write("old.doc/notes.txt", "plain words\r\n");
    const TImportedText Read = ReadArticleFile(Folder.File("old.doc/notes.txt"));
    ASSERT_TRUE(Read.Ok);
    EXPECT_EQ(Read.Text, "plain words\r\n");
}

TEST(ReadArticleFile, FailuresSayWhy) {
    TempProgramFolder Folder;
    Folder.Write("broken.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    for (const QString& Path : {Folder.File("missing.txt"), Folder.File("broken.doc")}) {
        const TImportedText Read = ReadArticleFile(Path);
        EXPECT_FALSE(Read.Ok) << Path.toStdString();
        EXPECT_FALSE(Read.Error.isEmpty());
    }
}

TEST(DecodeArticleBytes, Utf8WhenValidElseWindows1252) {
    EXPECT_EQ(DecodeArticleBytes("caf\xC3\xA9"), QString::fromUtf8("caf\u00E9"));
    EXPECT_EQ(DecodeArticleBytes("caf\xE9 \x96"), QString::fromUtf8("caf\u00E9 \u2013"));
}

} // namespace
