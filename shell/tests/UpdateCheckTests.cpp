/*
 * Runs the form's update check against a scripted test server and a temporary program folder. A
 * check downloads a description file into that folder, compares its version with the running one,
 * asks the user, and then hands over to an updater program and closes the form. The tests script
 * the server's reply and the answers to messages first, run the check, and then look at the
 * recorded messages, the folder and the form's Closing flag. Form, Server, Folder and Messages
 * come from the base fixture and are shared by all steps of a test.
 */
#include "EventWait.h"
#include "NetworkFormFixture.h"
#include "ReducedAccess.h"
#include "UUpdate.h"
#include "platform/HttpClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

class UpdateCheckTest : public NetworkFormTest {
  protected:
    void Publish(const QByteArray& Version) {
        Server.SetReply("/up/mainappupdate.inf",
                        "[APPLICATION]\r\nName=Test Tovik\r\nVersion=" + Version + "\r\n");
    }

    // An updater that writes each of its arguments on a line of "args.txt".
    void WriteFakeUpdater() {
        // The script writes to args.tmp and renames it when done, so a test that waits for
        // args.txt never reads a half-written file.
        Folder.Write(UpdaterFileName,
                     "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                     "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
        // Without the execute permission the script could not be started as a program.
        QFile::setPermissions(Folder.File(UpdaterFileName),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The type and buttons of each recorded message, in order.
    void ExpectKinds(const QList<QPair<TMsgDlgType, TMsgDlgButtons>>& Kinds) {
        QList<QPair<TMsgDlgType, TMsgDlgButtons>> shown;
        for (const RecordedMessage& message : Messages.Messages())
            shown.append({message.Type, message.Buttons});
        EXPECT_EQ(shown, Kinds);
    }

    // The updater runs as a process of its own, so its file may appear only after CheckForUpdates
    // has returned.
    bool WaitForFile(const QString& Name) {
        return WaitFor([&] { return Folder.Exists(Name); }, 10000);
    }
};

struct VersionOfferCase {
    const char* Published;
    const char* Running;
    bool Offered;
};

void PrintTo(const VersionOfferCase& Case, std::ostream* Out) {
    *Out << Case.Published << " against " << Case.Running;
}

class UpdateOfferTest : public UpdateCheckTest,
                        public ::testing::WithParamInterface<VersionOfferCase> {};

// The running version is set before MakeForm, which builds the form from it. Cancelling by default
// ends an offer at its first question, so one message is expected either way. The description file
// stays in the folder even when nothing is offered.
TEST_P(UpdateOfferTest, OffersOnlyAHigherVersion) {
    TShellProgram program = NetworkTestProgram();
    program.AppVersion = GetParam().Running;
    MakeForm(program);
    Publish(GetParam().Published);
    Messages.SetDefaultAnswer(mrCancel);
    Form->CheckForUpdates(false);
    QStringList expected{GetParam().Offered ? NewUpdateQuestion(GetParam().Published)
                                            : NoUpdatesMessage};
    EXPECT_EQ(Messages.Texts(), expected);
    EXPECT_TRUE(Folder.Exists(UpdateInfoFileName));
}

// An equal version is not an offer, and neither is one that cannot be read as a version, such as
// "2,01" with a comma or an empty one.
INSTANTIATE_TEST_SUITE_P(Versions, UpdateOfferTest,
                         ::testing::Values(VersionOfferCase{"2.01", "2.0", true},
                                           VersionOfferCase{"2.0", "2.01", false},
                                           VersionOfferCase{"2.2", "2.2", false},
                                           VersionOfferCase{"2,01", "2.0", false},
                                           VersionOfferCase{"", "2.0", false}));

TEST_F(UpdateCheckTest, SameResultsUnderACommaLocale) {
    QLocale saved;
    // French writes decimals with a comma, so a comparison that followed the locale would misread
    // "2.01". The default locale is process-wide and is put back right after the check, before it
    // can affect other tests.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Publish("2.01");
    Messages.SetDefaultAnswer(mrCancel);
    Form->CheckForUpdates(false);
    QLocale::setDefault(saved);
    EXPECT_EQ(Messages.Texts(), QStringList{NewUpdateQuestion("2.01")});
}

TEST_F(UpdateCheckTest, SilentCheckStillAsksBothQuestions) {
    Publish("3.5");
    WriteFakeUpdater();
    // Accepts the new version but declines the hand-over, so the form must stay open and the
    // updater must not run.
    Messages.AnswerNext({mrOk, mrCancel});
    Form->CheckForUpdates(true);
    EXPECT_EQ(Messages.Texts(), QStringList({NewUpdateQuestion("3.5"), HandOverQuestion}));
    EXPECT_FALSE(Form->Closing);
    EXPECT_FALSE(Folder.Exists("args.txt"));
}

TEST_F(UpdateCheckTest, RequestsCarryTheProgramsUserAgent) {
    TShellProgram program = NetworkTestProgram();
    program.UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    MakeForm(program);
    // Nothing is published here; the request is recorded whatever the server replies.
    Form->CheckForUpdates(true);
    QList<TRecordedRequest> requests = Server.RequestsTo("/up/mainappupdate.inf");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().Method, "GET");
    EXPECT_EQ(requests.first().Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
}

TEST_F(UpdateCheckTest, SilentCheckWithoutUpdateShowsNothing) {
    Publish("2.0");
    Form->CheckForUpdates(true);
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

// No updater is written to the folder. The default answer accepts the offer, so the check gets as
// far as looking for the updater, warns and leaves the form open.
TEST_F(UpdateCheckTest, MissingUpdaterWarnsAndStaysOpen) {
    Publish("2.01");
    Form->show();
    Form->CheckForUpdates(false);
    EXPECT_EQ(Messages.Texts(), QStringList({NewUpdateQuestion("2.01"), UpdaterMissingMessage}));
    ExpectKinds({{mtInformation, mbOKCancel}, {mtWarning, mbOK}});
    EXPECT_TRUE(Form->isVisible());
    EXPECT_FALSE(Form->Closing);
}

TEST_F(UpdateCheckTest, HandsOverThreeArgumentsAndCloses) {
    Publish("2.01");
    WriteFakeUpdater();
    Form->show();
    Form->CheckForUpdates(false);
    EXPECT_EQ(Messages.Texts(), QStringList({NewUpdateQuestion("2.01"), HandOverQuestion}));
    ExpectKinds({{mtInformation, mbOKCancel}, {mtInformation, mbOKCancel}});
    EXPECT_TRUE(Form->Closing);
    EXPECT_FALSE(Form->isVisible());
    ASSERT_TRUE(WaitForFile("args.txt"));
    // The updater gets the folder's address with its closing slash, then the running version, then
    // "A", one per line.
    EXPECT_EQ(Folder.Read("args.txt"), (Server.Url("/up/") + "\n2.0\nA\n").toUtf8());
}

struct FailedDownloadCase {
    const char* Name;
    TScriptedReply Reply;
};

void PrintTo(const FailedDownloadCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class FailedDownloadTest : public UpdateCheckTest,
                           public ::testing::WithParamInterface<FailedDownloadCase> {};

TEST_P(FailedDownloadTest, LeavesNoDescriptionFile) {
    // A leftover description with a higher version than the running one. If a failed download left
    // it in place and the check read it, an update would be offered.
    Folder.Write(UpdateInfoFileName, "[APPLICATION]\r\nVersion=9\r\n");
    Server.SetReply("/up/mainappupdate.inf", GetParam().Reply);
    // Keeps the case in which the server never answers short.
    Form->IdHTTP1->SetReadTimeout(300);
    Form->CheckForUpdates(false);
    EXPECT_EQ(Messages.Texts(), QStringList{NoUpdatesMessage});
    ExpectKinds({{mtInformation, mbOK}});
    EXPECT_FALSE(Folder.Exists(UpdateInfoFileName));
}

// Several replies carry a usable "Version=9", so the status, the cut-off or the size has to rule
// them out, not the content. The last one exceeds MaxReplySize by the 26 bytes of its first two
// lines.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailedDownloadTest,
    ::testing::Values(
        FailedDownloadCase{"NotFound", TScriptedReply::Text("[APPLICATION]", 404)},
        FailedDownloadCase{"ServerError", TScriptedReply::Text("Version=9", 500)},
        FailedDownloadCase{"NeverAnswers", TScriptedReply::Silent()},
        FailedDownloadCase{"Dropped", TScriptedReply::Dropped()},
        FailedDownloadCase{"Truncated", TScriptedReply::Truncated("[APPLICATION]\r\nVersion=9")},
        FailedDownloadCase{"LargerThanAnyReply",
                           TScriptedReply::Text("[APPLICATION]\r\nVersion=9\r\n" +
                                                QByteArray(THttpClient::MaxReplySize, ';'))}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A check whose description could not be stored was never made: that is no "no updates".
TEST_F(UpdateCheckTest, DescriptionThatCannotBeSavedSaysSo) {
    Publish("9.9");
    {
        ReducedAccess readOnly(Folder.Path(), ReducedAccess::ReadOnlyFolder);
        // The silent check fails in the same way but shows nothing; the single message expected
        // below comes from the second, visible check.
        Form->CheckForUpdates(true);
        EXPECT_EQ(Messages.Texts(), QStringList());
        Form->CheckForUpdates(false);
    }
    EXPECT_EQ(Messages.Texts(), QStringList{UpdateFileNotSavedMessage("Permission denied")});
    ExpectKinds({{mtWarning, mbOK}});
    EXPECT_FALSE(Folder.Exists(UpdateInfoFileName));
}

TEST_F(UpdateCheckTest, DescriptionThatIsNotAnIniFileOffersNothing) {
    // The length is passed because the data holds zero bytes, at which a constructor without it
    // would stop.
    Server.SetReply("/up/mainappupdate.inf", QByteArray("\x89PNG\r\n\x1A\n\x00\x00Version=9", 18));
    Form->CheckForUpdates(false);
    EXPECT_EQ(Messages.Texts(), QStringList{NoUpdatesMessage});
    // The download itself succeeded, so the file stays, unlike after a failed one.
    EXPECT_TRUE(Folder.Exists(UpdateInfoFileName));
}

TEST_F(UpdateCheckTest, ClosingTheFormAbortsAPendingDownload) {
    Server.SetReply("/up/mainappupdate.inf", TScriptedReply::Silent());
    // Only a safety net: the close must end the request long before.
    Form->IdHTTP1->SetReadTimeout(20000);
    Form->show();
    // Fires while DownloadToFile is still waiting, which works only because that call keeps
    // handling events. Passing the form as context drops the callback if the form is destroyed
    // first.
    QTimer::singleShot(200, Form.get(), [this] { Form->close(); });
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(
        Form->DownloadToFile(Server.Url("/up/mainappupdate.inf"), Folder.File(UpdateInfoFileName)));
    // Well below the read timeout of 20000, so a download that ended only by timing out would fail
    // here.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_TRUE(Form->Closing);
    EXPECT_FALSE(Folder.Exists(UpdateInfoFileName));
}

TEST_F(UpdateCheckTest, OnlyTheClosingRuleProgramRefusesDownloadsAfterClose) {
    Publish("2.0");
    // Each round gets a new form and an empty request list. With stops false the download succeeds
    // and sends one request although Closing is set; with stops true it returns false before any
    // request goes out.
    for (bool stops : {false, true}) {
        MakeForm(NetworkTestProgram(stops));
        Server.ClearRequests();
        Form->Closing = true;
        EXPECT_EQ(Form->DownloadToFile(Server.Url("/up/mainappupdate.inf"),
                                       Folder.File(UpdateInfoFileName)),
                  !stops);
        EXPECT_EQ(Server.Requests().size(), stops ? 0 : 1);
    }
}

} // namespace
