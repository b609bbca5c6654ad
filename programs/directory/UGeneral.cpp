#include "UGeneral.h"

#include "UUtils.h"
#include "platform/ProtectedStorage.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <type_traits>
#include <unistd.h>

namespace {
// The file orders differ from the record orders in their last places.
constexpr std::array<QString TDProject::*, 16> ProjectFields = {
    &TDProject::ProjName, &TDProject::FirstName,   &TDProject::LastName, &TDProject::Email,
    &TDProject::Username, &TDProject::Password,    &TDProject::Address,  &TDProject::City,
    &TDProject::State,    &TDProject::Zip,         &TDProject::MainURL,  &TDProject::Titles,
    &TDProject::Keywords, &TDProject::Description, &TDProject::RecpURL,  &TDProject::Extra};

constexpr std::array<QString TDDirectory::*, 7> DirectoryFields = {
    &TDDirectory::Title,    &TDDirectory::URL,       &TDDirectory::Category, &TDDirectory::DirType,
    &TDDirectory::PageRank, &TDDirectory::AlexaRank, &TDDirectory::Extra};

// A second name for the old file, or a copy where the file system has no links:
// the file itself stays in place until the new one replaces it.
bool KeepAside(const QString& Path, const QString& Aside) {
    return ::link(QFile::encodeName(Path).constData(), QFile::encodeName(Aside).constData()) == 0 ||
           QFile::copy(Path, Aside);
}

// Runs Write, which replaces Path, and keeps what was at Path as Aside; when Write
// fails, Path is as it was and there is no Aside.
bool ReplaceKeepingAside(const QString& Path, const QString& Aside,
                         const std::function<bool()>& Write) {
    const QFileInfo old(Path);
    if (!old.exists())
        return Write();
    // A folder in the way has no second name: it moves aside, and back when Write fails.
    if (!old.isFile()) {
        if (!QFile::rename(Path, Aside))
            return false;
        if (Write())
            return true;
        QFile::rename(Aside, Path);
        return false;
    }
    if (!KeepAside(Path, Aside))
        return false;
    if (Write())
        return true;
    QFile::remove(Aside);
    return false;
}

// The protected password needs no references, and a plain one from an older file is
// taken exactly as it stands; what the code page lacks in other fields goes in as
// character references that read back.
template <class TRecord> bool StoredAsIs(QString TRecord::*Field) {
    if constexpr (std::is_same_v<TRecord, TDProject>)
        return Field == &TDProject::Password;
    return false;
}

template <class TRecord> QString StoredField(QString TRecord::*Field, const QString& Value) {
    return StoredAsIs(Field) ? Value : KeepAsReferences(Value);
}

template <class TRecord> QString ReadField(QString TRecord::*Field, const QString& Stored) {
    return StoredAsIs(Field) ? Stored : ReadKeptReferences(Stored);
}

// "^" and every field followed by "^", in the file's order.
template <class TRecord> QString RecordLine(const TRecord& Record, TFieldOrder<TRecord> Fields) {
    QString line = QStringLiteral("^");
    for (QString TRecord::*field : Fields)
        line += StoredField(field, Record.*field) + u'^';
    return line;
}

// Fields the line lacks stay empty; pieces past the last field are ignored.
template <class TRecord>
void ReadRecordLine(const QString& Line, TRecord& Record, TFieldOrder<TRecord> Fields) {
    QStringList pieces;
    SplitString(u'^', Line, pieces);
    // Piece 0 is the empty text before the leading caret.
    for (size_t k = 0; k < Fields.size(); ++k)
        Record.*Fields[k] = qsizetype(k + 1) < pieces.size()
                                ? ReadField(Fields[k], pieces.at(qsizetype(k + 1)))
                                : QString();
}

} // namespace

QString KeptAsideName(const QString& Path) {
    QString name = Path + ".unread";
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = Path + ".unread-" + QString::number(n);
    return name;
}

QString ProjectPasswordName(const QString& ProjName) {
    return "the password of the project \"" + ProjName + "\"";
}

QString ProjectsFile() {
    return AppPath() + "Projects.dat";
}

QString DirectoriesFile() {
    return AppPath() + "Directories.dat";
}

QString RecordKey(const QString& Name) {
    QString key = Name;
    for (QChar& c : key)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return key;
}

template <> TFieldOrder<TDProject> TDRecordList<TDProject>::FileFields() {
    return ProjectFields;
}

template <> TFieldOrder<TDDirectory> TDRecordList<TDDirectory>::FileFields() {
    return DirectoryFields;
}

template <class TRecord> QStringList TDRecordList<TRecord>::Lines() const {
    QStringList lines;
    lines.reserve(this->Count());
    for (int i = 0; i < this->Count(); ++i)
        lines.append(RecordLine(*this->Objects(i), FileFields()));
    return lines;
}

template <class TRecord> void TDRecordList<TRecord>::AddLines(const QStringList& Lines) {
    // Entries read from a file are no change.
    const bool modified = this->Modified();
    for (const QString& line : Lines) {
        // Lines that hold only blanks and control characters are skipped.
        if (TrimControls(line).isEmpty())
            continue;
        auto record = std::make_unique<TRecord>();
        ReadRecordLine(line, *record, FileFields());
        // The key is the first field in both files.
        const QString key = RecordKey(record.get()->*FileFields()[0]);
        this->AddObject(key, std::move(record));
    }
    if (!modified)
        this->ResetModified();
}

template <class TRecord>
bool TDRecordList<TRecord>::SaveFile(const QString& Path, const std::function<bool()>& Write) {
    if (!FUnreadable)
        return Write();
    if (!this->Modified())
        return true;
    if (!ReplaceKeepingAside(Path, KeptAsideName(Path), Write))
        return false;
    FUnreadable = false;
    FUnreadReason.clear();
    return true;
}

template class TDRecordList<TDProject>;
template class TDRecordList<TDDirectory>;

bool TDProjects::LoadAll() {
    if (!QFileInfo::exists(ProjectsFile()))
        return true;
    QStringList lines;
    FUnreadable = !ReadTextLines(ProjectsFile(), lines, NoSizeLimit, &FUnreadReason);
    AddLines(lines);
    return !FUnreadable;
}

// Passwords from older files were plain; they go out protected. Without a key
// such a one stays as the file had it, and a new one is not written at all.
void TDProjects::ProtectPassword(TDProject& Project) {
    const QString plain = Project.UnkeptPassword.value_or(Project.Password);
    if (!Project.UnkeptPassword && (plain.isEmpty() || IsProtectedSecret(plain)))
        return;
    if (const std::optional<QString> sealed = ProtectSecret(plain)) {
        Project.Password = *sealed;
        Project.UnkeptPassword.reset();
    } else if (Project.UnkeptPassword) {
        FUnkeptPasswords << Project.ProjName;
    }
}

bool TDProjects::SaveAll() {
    return SaveFile(ProjectsFile(), [this] {
        FUnkeptPasswords.clear();
        for (int i = 0; i < Count(); ++i)
            ProtectPassword(*Objects(i));
        return WriteTextLines(ProjectsFile(), Lines());
    });
}

bool TDDirectories::LoadAll() {
    if (!QFileInfo::exists(DirectoriesFile()))
        return true;
    // Deciphered in memory: no plain copy ever reaches a disk.
    const TDataFileText text = ReadDataFile(DirectoriesFile());
    FUnreadable = !text.Whole;
    FUnreadReason = text.Error;
    AddLines(SplitLines(DecodeWin1252(text.Plain)));
    return !FUnreadable;
}

bool TDDirectories::SaveAll(QString* Error) {
    return SaveFile(DirectoriesFile(), [this, Error] {
        if (!WriteDataFile(DirectoriesFile(), EncodeWin1252(JoinLinesCRLF(Lines())), Error))
            return false;
        // A plain copy that earlier versions left behind goes once the list is safe.
        QFile::remove(AppPath() + "Directories.sim");
        return true;
    });
}
