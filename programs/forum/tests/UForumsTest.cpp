/*
 * Saves and loads the message, account and template lists as caret-separated record files in a
 * temporary program folder. Many tests save a list, compare the raw bytes, load the file into a
 * second list and compare the flattened fields, so writing and reading are checked apart from each
 * other. The account tests also have user folders of their own and start and end without a
 * remembered key, because passwords are stored protected.
 */
#include "UForums.h"

#include "QtPrinters.h"
#include "StoredTextCases.h"
#include "TempProgramFolder.h"
#include "TempUserFolders.h"
#include "platform/ProtectedStorage.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Flattens a list so that one comparison covers count, order and content. The entry string and the
// subject are both taken, since the list keeps them separately.
QStringList MessageFields(const TFMessages& List) {
    QStringList fields;
    for (int i = 0; i < List.Count(); ++i)
        fields << List.Strings(i) << List.Objects(i)->Subject << List.Objects(i)->Body;
    return fields;
}

QStringList ForumFields(const TForums& List) {
    QStringList fields;
    for (int i = 0; i < List.Count(); ++i)
        fields << List.Strings(i) << List.Objects(i)->URL << List.Objects(i)->Username
               << List.Objects(i)->Password;
    return fields;
}

void AddMessage(TFMessages& List, const QString& Subject, const QString& Body) {
    List.AddObject(Subject, std::make_unique<TFMessage>(TFMessage{Subject, Body}));
}

// Inserts at the front, so the account added last is written first.
void AddForum(TForums& List, const QString& URL, const QString& User, const QString& Password) {
    List.InsertObject(0, URL, std::make_unique<TForum>(TForum{URL, User, Password}));
}

struct MessageCase {
    const char* Name;
    QString Subject;
    QString Body;
    QByteArray Line; // the record line as stored
};

void PrintTo(const MessageCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class MessageFileTest : public ::testing::TestWithParam<MessageCase> {
  protected:
    TempProgramFolder Folder;
};

// The raw bytes are compared before the reload, because a wrong escape that the reader undoes
// would pass a round trip.
TEST_P(MessageFileTest, StoredOnOneLineAndReadBackEqual) {
    const MessageCase& c = GetParam();
    TFMessages saved;
    AddMessage(saved, c.Subject, c.Body);
    saved.SaveAll();
    EXPECT_EQ(Folder.Read("Messages.dat"), "Subject^Body^\r\n" + c.Line + "\r\n");

    TFMessages read;
    read.LoadAll();
    EXPECT_EQ(MessageFields(read), MessageFields(saved));
}

// CR is stored as %#%, LF as &#& and a caret as &#94;, so "a\r\nb" becomes "a%#%&#&b". A typed
// "&#94;" has its ampersand written as &#38;, or it would come back as a caret. The same happens
// when LF is followed by "#94;", where the mark's last ampersand would otherwise start a caret
// reference. Characters outside Windows-1252 become decimal references, one for a whole surrogate
// pair: U+1F600 gives &#128512;.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageFileTest,
    ::testing::Values(
        MessageCase{"TwoLines", "s", "a\r\nb", "s^a%#%&#&b^"},
        MessageCase{"LoneBreaks", "x\ry", "\n", "x%#%y^&#&^"},
        MessageCase{"EmptySubject", "", "only body", "^only body^"},
        MessageCase{"EmptyBody", "only subject", "", "only subject^^"},
        MessageCase{"Caret", "2^10", "a^b^", "2&#94;10^a&#94;b&#94;^"},
        MessageCase{"CaretNextToMarks", "&#^{caret}", "%#^\r}\n#94;",
                    "&#&#94;{caret}^%#&#94;%#%}&#&#38;#94;^"},
        MessageCase{"CaretReferenceTyped", "{caret} &#94;", "&#38;#94;\r\n&#9733;",
                    "{caret} &#38;#94;^&#38;#38;#94;%#%&#&&#38;#9733;^"},
        MessageCase{"CodePage", QString::fromUtf8("caf\u00e9 \u20ac"),
                    QString::fromUtf8("na\u00efve"), "caf\xe9 \x80^na\xefve^"},
        MessageCase{"OutsideTheCodePage", QString::fromUtf8("Za\u017c\u00f3\u0142\u0107 &#1;"),
                    QString::fromUtf8("\u041f\u0440\u0438\r\n\U0001F600"),
                    "Za&#380;\xf3&#322;&#263; &#1;^&#1055;&#1088;&#1080;%#%&#&&#128512;^"}));

struct ReadCase {
    const char* Name;
    QByteArray File;
    QStringList Fields; // entry string, subject, body of each message
};

void PrintTo(const ReadCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class MessageReadTest : public ::testing::TestWithParam<ReadCase> {
  protected:
    TempProgramFolder Folder;
};

TEST_P(MessageReadTest, GivesTheRecordsOfTheLines) {
    Folder.Write("Messages.dat", GetParam().File);
    TFMessages read;
    read.LoadAll();
    EXPECT_EQ(MessageFields(read), GetParam().Fields);
}

// Missing pieces read as empty and extra ones are dropped. &#9733; becomes a star because
// Windows-1252 lacks that character, while &#233; stays text, as that letter has a single byte of
// its own in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageReadTest,
    ::testing::Values(
        ReadCase{"HeaderOnly", "Subject^Body^\r\n", {}},
        ReadCase{"FirstLineIsSkippedWhateverItHolds", "a^b^\r\nc^d^\r\n", {"c", "c", "d"}},
        ReadCase{"BlankLinesSkipped", "h\r\n\r\n \t\r\na^b^\r\n  \r\n", {"a", "a", "b"}},
        ReadCase{
            "ShortLine", "h\r\nalone^\r\nnone\r\n", {"alone", "alone", "", "none", "none", ""}},
        ReadCase{"ExtraPiecesIgnored", "h\r\na^b^c^d^\r\n", {"a", "a", "b"}},
        ReadCase{"EmptySubjectKeepsItsPlace", "h\r\n^body^\r\n", {"", "", "body"}},
        ReadCase{"LiteralMarksReadAsBreaks", "h\r\n%#%^&#&^\r\n", {"\r", "\r", "\n"}},
        ReadCase{"ReferenceToACodePageCharacterStaysText",
                 "h\r\n&#233;^x^\r\n",
                 {"&#233;", "&#233;", "x"}},
        ReadCase{"TypedReferencesAndCaretMark",
                 "h\r\nwrite &#60;b&#62; for bold^&#38; &#160; {caret} &#9733;%#%&#&^\r\n",
                 {"write &#60;b&#62; for bold", "write &#60;b&#62; for bold",
                  QString::fromUtf8("&#38; &#160; {caret} \u2605\r\n")}},
        ReadCase{"OtherLineEnds", "h\na^b^\rc^d^", {"a", "a", "b", "c", "c", "d"}},
        ReadCase{"SameSubjectTwice", "h\r\na^1^\r\na^2^\r\n", {"a", "a", "1", "a", "a", "2"}}));

// The key of the protected passwords lives in the test's own user folders.
class ForumFile : public ::testing::Test {
  protected:
    // SetUp runs after the folders exist and TearDown before they are removed, so a key taken from
    // one test's folders is not carried into the next test.
    void SetUp() override { ForgetProtectedStorageKey(); }
    void TearDown() override { ForgetProtectedStorageKey(); }
    TempUserFolders UserFolders;
    TempProgramFolder Folder;
};

TEST_F(ForumFile, PasswordsAreStoredProtectedAndReadBack) {
    TForums saved;
    // The caret and the line break would split the record if the password were written as it is.
    // The count of three line ends below, for the header and two accounts, shows that they were
    // not.
    AddForum(saved, "http://one.example/", "ann", "hunter^22\r\n");
    AddForum(saved, "http://two.example/", "bob", "");
    saved.SaveAll();
    const QByteArray file = Folder.Read("Forums.dat");
    EXPECT_TRUE(file.startsWith("URL^Username^Password^\r\nhttp://two.example/^bob^"));
    EXPECT_FALSE(file.contains("hunter")) << file.toStdString();
    EXPECT_EQ(file.count("\r\n"), 3);

    TForums read;
    read.LoadAll();
    EXPECT_EQ(ForumFields(read), ForumFields(saved));
}

TEST_F(ForumFile, PlainLegacyPasswordsLoadAndAreProtectedOnTheNextSave) {
    // The second record stops after the user name, which must load as an empty password.
    Folder.Write("Forums.dat", "URL^Username^Password^\r\n"
                               "http://a.example/^ann^plain^\r\n"
                               "http://a.example/^bob^\r\n");
    TForums read;
    read.LoadAll();
    EXPECT_EQ(ForumFields(read),
              QStringList({"http://a.example/", "http://a.example/", "ann", "plain",
                           "http://a.example/", "http://a.example/", "bob", ""}));
    read.SaveAll();
    const QList<QByteArray> lines = Folder.Read("Forums.dat").split('\n');
    ASSERT_GE(lines.size(), 2);
    // Index 1 is the first record, as index 0 is the header. Splitting at LF leaves a CR, but it
    // sits behind the last caret and so outside field 2.
    const QList<QByteArray> fields = lines[1].split('^');
    ASSERT_GE(fields.size(), 3);
    EXPECT_TRUE(IsProtectedSecret(QString::fromLatin1(fields[2]))) << lines[1].toStdString();
    TForums again;
    again.LoadAll();
    EXPECT_EQ(ForumFields(again), ForumFields(read));
}

TEST_F(ForumFile, APasswordThatCannotBeProtectedIsNotWrittenTheAccountIs) {
    // A file where the key file's folder should be leaves the key store without a key.
    QDir().mkpath(UserFolders.ConfigFolder());
    QFile blocker(UserFolders.ConfigFolder() + "/tovik");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // With a Secret Service a key can be had without the key file, so the blocked folder causes no
    // failure and there is nothing to test.
    if (ProtectSecret("probe"))
        GTEST_SKIP() << "a Secret Service answers on this machine";
    TForums forums;
    AddForum(forums, "http://a.example/", "ann", "hunter2");
    forums.SaveAll();
    EXPECT_EQ(forums.UnkeptPasswords(), QStringList{"http://a.example/"});
    // The password field is empty but keeps its carets, so the account still has its address and
    // name in place. The list in memory goes on holding the password.
    EXPECT_EQ(Folder.Read("Forums.dat"), "URL^Username^Password^\r\nhttp://a.example/^ann^^\r\n");
    EXPECT_EQ(forums.Objects(0)->Password, "hunter2");
}

// "Forums.dat" has no escapes: a caret or a line break in an address or a user name is
// refused, and the file keeps what it held.
class UnstorableAccount : public ForumFile,
                          public testing::WithParamInterface<std::pair<QString, QString>> {};

TEST_P(UnstorableAccount, IsRefusedAndTheFileKept) {
    Folder.Write("Forums.dat", "URL^Username^Password^\r\n");
    TForums forums;
    // The password holds a caret and a line break too, but it would be stored protected, so the
    // refusal is due to the address or the name.
    AddForum(forums, GetParam().first, GetParam().second, "p^\r\n");
    EXPECT_THROW(forums.SaveAll(), EFileError);
    EXPECT_EQ(Folder.Read("Forums.dat"), "URL^Username^Password^\r\n");
}

INSTANTIATE_TEST_SUITE_P(Fields, UnstorableAccount,
                         testing::Values(std::pair{"http://a.example/?q=^x", "ann"},
                                         std::pair{"http://a.example/", "a^b"},
                                         std::pair{"http://a.example/\r\n", "ann"},
                                         std::pair{"http://a.example/", "ann\n"}));

// Lines written as the format says read as it says and write back byte for byte: the
// message file with its line-break marks, the account file without any escapes.
class WrittenAsTheFormatSays : public ForumFile,
                               public testing::WithParamInterface<TStoredTextCase> {};

TEST_P(WrittenAsTheFormatSays, MessageLineWritesBackByteForByte) {
    // The {caret} in the line is ordinary text; only %#% and &#& are marks here, so the body has
    // to end in a space, CR LF and "{caret}".
    const QByteArray file =
        "Subject^Body^\r\n" + GetParam().Stored + "^" + GetParam().Stored + " %#%&#&{caret}^\r\n";
    Folder.Write("Messages.dat", file);
    TFMessages messages;
    messages.LoadAll();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Objects(0)->Body.endsWith(" \r\n{caret}"));
    messages.SaveAll();
    EXPECT_EQ(Folder.Read("Messages.dat"), file);
}

TEST_P(WrittenAsTheFormatSays, AccountLineReadsExactlyAndKeepsItsAddressAndName) {
    const QByteArray line = "http://a.example/?q=" + GetParam().Stored + "^" + GetParam().Stored;
    Folder.Write("Forums.dat",
                 "URL^Username^Password^\r\n" + line + "^" + GetParam().Stored + "^\r\n");
    TForums forums;
    forums.LoadAll();
    ASSERT_EQ(forums.Count(), 1);
    EXPECT_EQ(forums.Objects(0)->URL, "http://a.example/?q=" + GetParam().Read);
    EXPECT_EQ(forums.Objects(0)->Username, GetParam().Read);
    // The stored bytes are only decoded from Windows-1252 here, unlike the address and the name,
    // which are compared with the fully read text.
    EXPECT_EQ(forums.Objects(0)->Password, DecodeWin1252(GetParam().Stored))
        << "a plain password of an older file is taken exactly as it stands";
    forums.SaveAll();
    // The comparison stops at the caret before the password, because that field is rewritten in
    // protected form.
    EXPECT_TRUE(Folder.Read("Forums.dat").startsWith("URL^Username^Password^\r\n" + line + "^"));
    TForums again;
    again.LoadAll();
    EXPECT_EQ(ForumFields(again), ForumFields(forums));
}

INSTANTIATE_TEST_SUITE_P(Stored, WrittenAsTheFormatSays, testing::ValuesIn(StoredTextCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(RecordFiles, MissingFilesGiveEmptyLists) {
    TempProgramFolder folder;
    TFMessages messages;
    TForums forums;
    TFormats formats;
    messages.LoadAll();
    forums.LoadAll();
    formats.LoadAll();
    // A missing file is an empty list, not an error, and loading does not create the file.
    EXPECT_EQ(messages.Count() + forums.Count() + formats.Count(), 0);
    EXPECT_FALSE(folder.Exists("Messages.dat"));
}

// A folder in the file's place can be neither read nor replaced.
TEST(RecordFiles, AFileThatFailedToReadIsNeverReplaced) {
    TempProgramFolder folder;
    ASSERT_TRUE(QDir(folder.Path()).mkdir("Messages.dat"));
    TFMessages messages;
    EXPECT_THROW(messages.LoadAll(), EFileError);
    AddMessage(messages, "s", "b");
    // After a failed load the list does not stand for what is on disk, so a save must fail as
    // well; otherwise one new message would replace all the stored ones.
    EXPECT_THROW(messages.SaveAll(), EFileError);
    EXPECT_TRUE(QDir(folder.File("Messages.dat")).exists());
}

TEST(RecordFiles, AFailedWriteIsReported) {
    TempProgramFolder folder;
    TForums forums;
    // Loads while the file is still missing, which succeeds, so the exception below comes from the
    // write and not from an earlier failed load.
    forums.LoadAll();
    ASSERT_TRUE(QDir(folder.Path()).mkdir("Forums.dat"));
    AddForum(forums, "http://a.example/", "", "");
    EXPECT_THROW(forums.SaveAll(), EFileError);
}

TEST(ShippedFormats, HoldTheLinkTemplatesOfTheFormatList) {
    TempProgramFolder folder;
    QFile::copy(SourceFile("programs/forum/files/Formats.dat"), folder.File("Formats.dat"));
    TFormats formats;
    formats.LoadAll();
    QStringList fields;
    for (int i = 0; i < formats.Count(); ++i) {
        const TFormat& f = *formats.Objects(i);
        fields << formats.Strings(i) + ": " + f.LinkOpen + "|" + f.LinkMiddle + "|" + f.LinkEnd +
                      "|" + f.Email;
    }
    EXPECT_EQ(fields,
              QStringList({"html: <a href=\"|\">|</a>|mailto:", "ubb: [url=|]|[/url]|mailto:",
                           "ezboard: [url=\"|\"]|[/url]|mailto:"}));
}

TEST(ShippedFormats, EmptyTemplateFieldsKeepTheirPlaces) {
    TempProgramFolder folder;
    // The first line is skipped as the header. In "^^m^^e^" the empty pieces still count, which
    // puts "m" third and "e" fifth; "x^" leaves the four later fields empty.
    folder.Write("Formats.dat", "Name^LinkOpen^LinkMiddle^LinkEnd^Email^\r\n^^m^^e^\r\nx^\r\n");
    TFormats formats;
    formats.LoadAll();
    ASSERT_EQ(formats.Count(), 2);
    const TFormat& first = *formats.Objects(0);
    EXPECT_EQ(
        QStringList({first.Name, first.LinkOpen, first.LinkMiddle, first.LinkEnd, first.Email}),
        QStringList({"", "", "m", "", "e"}));
    EXPECT_EQ(formats.Objects(1)->Name, "x");
    EXPECT_EQ(formats.Objects(1)->Email, "");
}

} // namespace
