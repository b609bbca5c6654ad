// The INI reader on any file, and a write of one value with a read back: the
// value comes back and every other key keeps what it read before.
#include "FuzzSupport.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QList>
#include <QPair>
#include <fuzzer/FuzzedDataProvider.h>

namespace {
using TKeyList = QList<QPair<QString, QString>>; // section, key

// Every section and key the file names, in file order.
TKeyList KeysOf(const QString& Text) {
    TKeyList keys;
    QString section;
    for (const QString& line : SplitLines(Text)) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']'))
            section = t.mid(1, t.size() - 2).trimmed();
        else if (line.contains(u'=') && !t.startsWith(u';'))
            keys.append({section, line.left(line.indexOf(u'=')).trimmed()});
    }
    return keys;
}

// A name that reads as itself wherever it stands.
QString Name(FuzzedDataProvider& Input) {
    return NameFrom(Input, "abcdefgHIJKLMN0123456789_", 8);
}

// A value without blanks around it or a pair of quotes, which the reader would take off.
QString Value(FuzzedDataProvider& Input) {
    QString value;
    for (QChar c : DecodeWin1252(QByteArray::fromStdString(Input.ConsumeRandomLengthString(40))))
        if (!c.isSpace() && c.unicode() >= 0x21 && c != u'"' && c != u'\'')
            value += c;
    return value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider input(Data, Size);
    const QString section = Name(input), key = Name(input), value = Value(input);
    const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    const QString file = WriteInputFile("settings.dat", bytes);

    TIniFile ini(file);
    Check(ini.Loaded(), "a regular file is read");
    const TKeyList keys = KeysOf(DecodeWin1252(bytes));
    QStringList before;
    for (const auto& [s, k] : keys)
        before.append(ini.ReadString(s, k, "<none>"));
    ini.ReadInteger(section, key, 0);

    ini.WriteString(section, key, value);
    Check(ini.UpdateFile(), "a file that was read can be written back");
    TIniFile again(file);
    Check(again.ReadString(section, key, "<none>") == value, "the value written reads back");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto& [s, k] = keys.at(i);
        const bool written = s.compare(section, Qt::CaseInsensitive) == 0 &&
                             k.compare(key, Qt::CaseInsensitive) == 0;
        if (!written)
            Check(again.ReadString(s, k, "<none>") == before.at(i),
                  "every other key keeps its value");
    }
    return 0;
}
