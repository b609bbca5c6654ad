// The shell's network steps: news check, news dialog and update check.
#include "BrandSettings.h"
#include "FNews.h"
#include "FShell.h"
#include "UNewsProtocol.h"
#include "UUpdate.h"
#include "UUtils.h"
#include "platform/HttpClient.h"
#include "platform/MessageDialog.h"
#include "platform/MessageHint.h"
#include "platform/SaveFile.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>
#include <QToolButton>

// Runs as the initializer of IdHTTP1, before the constructor's body, so it may read only members
// declared above IdHTTP1; the widget pointers below it are not set yet.
THttpClient* TShellForm::MakeHttpClient() {
    auto* client = new THttpClient(this);
    client->setObjectName("IdHTTP1");
    client->SetUserAgent(ShellProgram.UserAgent);
    return client;
}

// List is only appended to, so the caller empties it first; a failed request leaves it as it was.
// True can still come with nothing added, when the reply holds no piece but "OK".
bool TShellForm::FetchNewsList(const QString& PublID, const QString& BranderCode,
                               const QString& TierCode, const QString& Target, QStringList& List) {
    TNewsRequest request{PublID, BranderCode, TierCode, Target};
    QString reply = PostNewsRequest(NewsBaseURL(BrandSettings, TierCode), "getlastnews.php",
                                    NewsListFields(request, "all"));
    if (!AcceptNewsReply(reply, false, false))
        return false;
    ParseNewsList(reply, List);
    return true;
}

bool TShellForm::FetchLastNewsCode(const QString& PublID, const QString& BranderCode,
                                   const QString& TierCode, const QString& Target, QString& Code,
                                   QString& Title, bool Silent) {
    // Emptied before the request, so that a failure cannot leave an older code behind. Title is
    // reset only once a reply is accepted.
    Code.clear();
    TNewsRequest request{PublID, BranderCode, TierCode, Target};
    QString reply = PostNewsRequest(NewsBaseURL(BrandSettings, TierCode), "getlastnews.php",
                                    NewsListFields(request, "lastcode"));
    if (!AcceptNewsReply(reply, false, Silent))
        return false;
    ParseLastNewsCode(reply, Code, Title);
    return true;
}

void TShellForm::RunStartupChecks() {
    // Events are handled while the requests below wait, so a timer still running could fire again
    // in the middle of the checks.
    Timer1->stop();
    TNewsTier tier = BrandTier(BrandSettings);
    QString code, title;
    bool found =
        !tier.Code.isEmpty() && FetchLastNewsCode(tier.PublID, BrandSettings.BranderCode, tier.Code,
                                                  NewsTarget, code, title, true);
    // Compared as numbers, since as text "9" would come after "12". An empty or unreadable code
    // counts as 0: no news gives no hint, and without a stored id the first positive code gives
    // one.
    if (found && NewsCodeValue(code) > NewsCodeValue(LoadLastNewsId()))
        ShowNewsHint(NewsHintHeading + "\r\n" + title);
    // Closed while the news request was pending: a new request now could keep
    // the process alive without a window until the server answers.
    if (!Closing)
        CheckForUpdates(true);
}

void TShellForm::ShowNewsHint(const QString& Text) {
    if (!LMDMessageHint1)
        LMDMessageHint1 = new TMessageHint(this);
    // QRect::center() would land a pixel short on even sizes.
    QRect bounds = btnNews->geometry();
    // A button at left 10 with width 24 gives 22 here, where center() gives 21.
    QPoint centre(bounds.left() + bounds.width() / 2, bounds.top() + bounds.height() / 2);
    // geometry() is in the coordinates of the button's parent, so the mapping has to start from
    // the parent, not from the button.
    QPoint point = btnNews->parentWidget()->mapTo(this, centre);
    LMDMessageHint1->ShowMessage(Text, mapToGlobal(point));
}

void TShellForm::btnNewsClick() {
    // The user has answered the announcement.
    if (LMDMessageHint1)
        LMDMessageHint1->hide();
    // ParseNewsList appends; without this a second click would list the same news twice.
    NewsList.clear();
    TNewsTier tier = BrandTier(BrandSettings);
    bool ok = !tier.Code.isEmpty() && FetchNewsList(tier.PublID, BrandSettings.BranderCode,
                                                    tier.Code, NewsTarget, NewsList);
    if (!ok || NewsList.isEmpty()) {
        msgMain->MessageDlg(NoNewsMessage, mtInformation, mbOK);
        return;
    }
    TfrmNews dialog(this);
    // Points to a dialog on the stack, so it is valid only while exec() runs and must be reset
    // before the function returns.
    frmNews = &dialog;
    dialog.exec();
    frmNews = nullptr;
}

void TShellForm::btnUpdateClick() {
    CheckForUpdates(false);
}

QString TShellForm::UpdateBaseURL() const {
    return ReadUpdateBaseURL(ShellProgram.UpdateWord);
}

// True only when the whole body arrived and was put in place under FileName. On false, a FileError
// still empty means that no file error was reported: the request failed, or closing stopped it.
bool TShellForm::DownloadToFile(const QString& URL, const QString& FileName, QString* FileError) {
    if (ShellProgram.DownloadStopsWhenClosing && Closing)
        return false;
    // The file of an earlier check goes first, so a failed download does not leave it to be taken
    // for a fresh one.
    QFile::remove(FileName);
    // Written aside and put in place whole, so that another copy of the program
    // never reads half a file.
    QSaveFile file(FileName);
    if (!OpenSaveFile(file, FileError))
        return false;
    QCoreApplication::processEvents();
    if (IdHTTP1->Get(URL, file))
        return CommitSaveFile(file, FileError);
    // A body that could not be written is the file's failure, not the server's.
    if (file.error() != QFileDevice::NoError)
        FailWith(FileError, file.errorString());
    // Must follow the error test above: cancelWriting() sets an error of its own, which would make
    // a server failure look like a write failure.
    file.cancelWriting();
    return false;
}

// Silent hides only the outcomes without an update; when a newer version is found, the questions
// appear in a startup check too.
void TShellForm::CheckForUpdates(bool Silent) {
    const QString infoFile = ::AppPath() + UpdateInfoFileName;
    const QString baseURL = UpdateBaseURL();
    QString fileError;
    bool downloaded = DownloadToFile(baseURL + UpdateInfoFileName, infoFile, &fileError) &&
                      QFileInfo::exists(infoFile);
    // Left empty after a failed download, so no version is read from a file this check did not
    // fetch.
    QString published = downloaded ? PublishedVersion(infoFile) : QString();
    if (!downloaded || !IsNewerVersion(published, AppVersion)) {
        // What could not be stored was never checked: that is no "no new updates".
        if (!Silent && !fileError.isEmpty())
            msgMain->MessageDlg(UpdateFileNotSavedMessage(fileError), mtWarning, mbOK);
        else if (!Silent)
            msgMain->MessageDlg(NoUpdatesMessage, mtInformation, mbOK);
        return;
    }
    if (msgMain->MessageDlg(NewUpdateQuestion(published), mtInformation, mbOKCancel) != mrOk)
        return;
    const QString updater = ::AppPath() + UpdaterFileName;
    if (!QFileInfo(updater).isFile()) {
        msgMain->MessageDlg(UpdaterMissingMessage, mtWarning, mbOK);
        return;
    }
    if (msgMain->MessageDlg(HandOverQuestion, mtInformation, mbOKCancel) == mrCancel)
        return;
    // Started detached because the updater has to outlive this program, which closes right after
    // to let its files be replaced.
    QProcess::startDetached(updater, UpdaterArguments(baseURL, AppVersion));
    close();
}
