#include "UImport.h"

#include "platform/TextFile.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QStringList>
#include <QTimer>

TImportKind ImportKindOf(const QString& Path) {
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
    const QString Text = Utf8.decode(Bytes);
    if (!Utf8.hasError())
        return Text;
    return DecodeWin1252(Bytes);
}

namespace {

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
    QObject::connect(&Process, &QProcess::finished, &Loop, &QEventLoop::quit);
    QObject::connect(&Process, &QProcess::errorOccurred, &Loop, &QEventLoop::quit);
    QObject::connect(&Timer, &QTimer::timeout, &Loop, &QEventLoop::quit);
    Process.start(Program, Arguments);
    Timer.start(TimeoutMs);
    Loop.exec();
    if (Process.error() == QProcess::FailedToStart)
        return Failure(Program + ": " + Process.errorString());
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

} // namespace

TImportedText ReadArticleFile(const QString& Path, int TimeoutMs) {
    // An absolute path never starts with "-", so no converter takes it for an option.
    const QString FullPath = QFileInfo(Path).absoluteFilePath();
    QFile File(FullPath);
    if (!File.open(QIODevice::ReadOnly))
        return Failure(Path + ": " + File.errorString());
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
    TImportedText Result;
    Result.Text = DecodeArticleBytes(File.readAll());
    Result.Ok = File.error() == QFileDevice::NoError;
    if (!Result.Ok)
        Result.Error = Path + ": " + File.errorString();
    return Result;
}
