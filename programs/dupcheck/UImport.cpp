/*
 * Turns a file on disk into text for an article pane. ReadArticleFile first opens the path and
 * checks what is behind it, then branches on the extension: plain text is read through the open
 * handle and decoded here, while the other kinds go by path to an external converter whose
 * standard output becomes the text. Failures come back as a result with Ok left false and the
 * reason in Error.
 */
#include "UImport.h"

#include "platform/TextFile.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QStringList>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TImportKind ImportKindOf(const QString& Path) {
    // Only the part after the last dot counts, in any case: "Report.final.DOC" gives "doc", and a
    // name without a dot gives an empty suffix and so plain text.
    const QString Extension = QFileInfo(Path).suffix().toLower();
    if (Extension == "doc")
        return TImportKind::WordDocument;
    if (Extension == "docx")
        return TImportKind::WordXmlDocument;
    if (Extension == "rtf")
        return TImportKind::RichText;
    return TImportKind::PlainText;
}

QString DecodeArticleBytes(const QByteArray& Bytes) {
    QStringDecoder Utf8(QStringDecoder::Utf8);
    // The error flag is set while the bytes are decoded, so it can only be asked after this line.
    // A lone byte E9 followed by a space, for example, is invalid UTF-8 and sends the whole text
    // to the Windows-1252 decoder.
    const QString Text = Utf8.decode(Bytes);
    if (!Utf8.hasError())
        return Text;
    return DecodeWin1252(Bytes);
}

namespace {

QString TooLarge() {
    return QString("the file is larger than %1 MB, the most an article may have.")
        .arg(MaxArticleBytes / (1024 * 1024));
}

TImportedText Failure(const QString& Error) {
    TImportedText Result;
    Result.Error = Error;
    return Result;
}

// Runs a converter on the file with an argument list, so no name reaches a shell; the
// window keeps painting while it works.
TImportedText RunConverter(const QString& Program, const QStringList& Arguments, int TimeoutMs) {
    QProcess Process;
    QEventLoop Loop;
    QTimer Timer;
    Timer.setSingleShot(true);
    // Whichever comes first, the end of the process, an error or the timeout, ends the one loop;
    // the checks after it work out which it was.
    QObject::connect(&Process, &QProcess::finished, &Loop, &QEventLoop::quit);
    QObject::connect(&Process, &QProcess::errorOccurred, &Loop, &QEventLoop::quit);
    QObject::connect(&Timer, &QTimer::timeout, &Loop, &QEventLoop::quit);
    Process.start(Program, Arguments);
    Timer.start(TimeoutMs);
    Loop.exec();
    if (Process.error() == QProcess::FailedToStart)
        return Failure(Program + ": " + Process.errorString());
    // A converter that ended just as the timer fired gets a last chance to be noticed here. After
    // the kill, the second wait lets the process end before its QProcess is destroyed.
    if (Process.state() != QProcess::NotRunning && !Process.waitForFinished(0)) {
        Process.kill();
        Process.waitForFinished();
        return Failure(Program + ": the conversion took too long.");
    }
    const QString Errors = QString::fromLocal8Bit(Process.readAllStandardError()).trimmed();
    if (Process.exitStatus() != QProcess::NormalExit || Process.exitCode() != 0)
        return Failure(Program + ": " +
                       (Errors.isEmpty() ? QString("the file could not be read.") : Errors));
    TImportedText Result;
    Result.Ok = true;
    Result.Text = QString::fromUtf8(Process.readAllStandardOutput());
    return Result;
}

QString NotAFile(mode_t Mode) {
    const char* What = "not a regular file";
    if (S_ISDIR(Mode))
        What = "a folder";
    else if (S_ISFIFO(Mode))
        What = "a pipe";
    else if (S_ISCHR(Mode) || S_ISBLK(Mode))
        What = "a device";
    return QString("this is %1; only regular files can be imported.").arg(What);
}

// Opens the file without waiting (a pipe would wait for a writer for ever) and keeps it
// open only when it is a regular file within the size limit.
bool OpenRegularFile(const QString& FullPath, QFile& File, QString& Error) {
    // O_CLOEXEC keeps the handle out of the converters, which are started while the file is still
    // open.
    const int Handle =
        ::open(QFile::encodeName(FullPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Handle < 0) {
        Error = qt_error_string(errno);
        return false;
    }
    struct stat Status {};
    // The type and size are asked of the open handle, not of the path, so they belong to the very
    // file that was opened.
    if (::fstat(Handle, &Status) != 0 || !S_ISREG(Status.st_mode)) {
        ::close(Handle);
        Error = NotAFile(Status.st_mode);
        return false;
    }
    if (Status.st_size > MaxArticleBytes) {
        ::close(Handle);
        Error = TooLarge();
        return false;
    }
    // From here File owns the handle and closes it; the refusals above must close it themselves.
    return File.open(Handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

} // namespace

TImportedText ReadArticleFile(const QString& Path, int TimeoutMs) {
    // An absolute path never starts with "-", so no converter takes it for an option.
    const QString FullPath = QFileInfo(Path).absoluteFilePath();
    QFile File;
    QString Error;
    // Done before the kind is chosen, so that folders, pipes and oversized files are refused for
    // the converters too.
    if (!OpenRegularFile(FullPath, File, Error))
        return Failure(Path + ": " + Error);
    switch (ImportKindOf(Path)) {
    case TImportKind::WordDocument:
        return RunConverter("catdoc", {"-d", "utf-8", FullPath}, TimeoutMs);
    case TImportKind::WordXmlDocument:
        return RunConverter("docx2txt", {FullPath, "-"}, TimeoutMs);
    case TImportKind::RichText: {
        TImportedText Result = RunConverter("unrtf", {"--html", FullPath}, TimeoutMs);
        Result.IsHtml = Result.Ok;
        return Result;
    }
    case TImportKind::PlainText:
        break;
    }
    // The file may have grown since it was looked at.
    const QByteArray Bytes = File.read(MaxArticleBytes + 1);
    if (File.error() != QFileDevice::NoError)
        return Failure(Path + ": " + File.errorString());
    // One byte more than the limit was asked for, so a file of exactly 33554432 bytes passes and
    // 33554433 bytes read means it is too large.
    if (Bytes.size() > MaxArticleBytes)
        return Failure(Path + ": " + TooLarge());
    TImportedText Result;
    Result.Ok = true;
    Result.Text = DecodeArticleBytes(Bytes);
    return Result;
}
