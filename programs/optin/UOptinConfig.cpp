/*
 * Writes the wizard's settings as tagged fields and reads them back with a reader that only moves
 * forward. SaveConfiguration and LoadConfiguration therefore form a pair: both must name the same
 * tags in the same order, and a field added to one has to go at the same place in the other.
 * Choices are stored as their enum numbers, with 0 for None, and memo texts lose their final line
 * break on saving.
 */
#include "UOptinConfig.h"

#include "UUtils.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace {

// What an unselected group writes: a value that selects nothing when read back.
template <typename Choice> QString ChoiceValue(Choice Value) {
    return QString::number(int(Value));
}

// Reads the fields forward, in the order they were written.
class TFieldReader {
  public:
    explicit TFieldReader(QString Text) : FText(std::move(Text)) {}
    QString Text(const QString& Tag) { return ExtractTextTagField(Tag, FText); }
    // Compares the text with the exact digits, so "3" with Count 6 gives Choice(3), while "7",
    // "03", " 3" and a missing field give Choice(0), which is None in all four enums.
    template <typename Choice> Choice Choose(const QString& Tag, int Count) {
        QString value = Text(Tag);
        for (int i = 1; i <= Count; ++i)
            if (value == QString::number(i))
                return Choice(i);
        return Choice(0);
    }

  private:
    // Extraction moves on through this text: once a field is found, those before it are out of
    // reach, while a field that is not found leaves the rest readable.
    QString FText;
};

} // namespace

bool SaveConfiguration(const QString& FileName, const TOptinSettings& S) {
    QStringList lines{TextTagField("FormHTML", StripTrailingCRLF(S.FormHTML))};
    // Tags count from 1 and the array from 0: S.Edit[0] is stored as Edit1, S.Edit[6] as Edit7.
    for (int i = 0; i < 7; ++i)
        lines.append(TextTagField("Edit" + QString::number(i + 1), S.Edit[i]));
    lines += {TextTagField("SelectedTemplate", ChoiceValue(S.Service)),
              TextTagField("Domain", S.Domain),
              TextTagField("OutputPath", S.OutputPath),
              TextTagField("Width", S.Width),
              TextTagField("Height", S.Height),
              TextTagField("Waiting", StripTrailingCRLF(S.Waiting)),
              TextTagField("MissingName", StripTrailingCRLF(S.MissingName)),
              TextTagField("MissingEmail", StripTrailingCRLF(S.MissingEmail)),
              TextTagField("SelectedOk", ChoiceValue(S.SelectedOk)),
              TextTagField("TextOk", StripTrailingCRLF(S.TextOk)),
              TextTagField("URLOverlay", S.URLOverlay),
              TextTagField("WidthOverlay", S.WidthOverlay),
              TextTagField("HeightOverlay", S.HeightOverlay),
              TextTagField("ImageOk", S.ImageOk),
              TextTagField("ErrorMsg", StripTrailingCRLF(S.ErrorMsg)),
              TextTagField("SelectedOutput", ChoiceValue(S.SelectedOutput)),
              TextTagField("Filename", S.Filename),
              TextTagField("WPBlog", S.WPBlog),
              TextTagField("PostType", ChoiceValue(S.PostType))};
    return WriteTextFile(FileName, JoinLinesCRLF(lines));
}

bool LoadConfiguration(const QString& FileName, TOptinSettings& S) {
    QStringList lines;
    if (!QFileInfo(FileName).isFile() || !ReadTextLines(FileName, lines))
        return false;
    // Joining with CR LF gives a field that spans several lines the same breaks whatever the file
    // had: "a" LF "b" is loaded as "a" CR LF "b".
    TFieldReader r(lines.join(QStringLiteral("\r\n")));
    S.FormHTML = r.Text("FormHTML");
    for (int i = 0; i < 7; ++i)
        S.Edit[i] = r.Text("Edit" + QString::number(i + 1));
    S.Service = r.Choose<TService>("SelectedTemplate", ServiceCount);
    S.Domain = r.Text("Domain");
    S.OutputPath = r.Text("OutputPath");
    S.Width = r.Text("Width");
    S.Height = r.Text("Height");
    S.Waiting = r.Text("Waiting");
    S.MissingName = r.Text("MissingName");
    S.MissingEmail = r.Text("MissingEmail");
    S.SelectedOk = r.Choose<TAfterSuccess>("SelectedOk", AfterSuccessCount);
    S.TextOk = r.Text("TextOk");
    S.URLOverlay = r.Text("URLOverlay");
    S.WidthOverlay = r.Text("WidthOverlay");
    S.HeightOverlay = r.Text("HeightOverlay");
    S.ImageOk = r.Text("ImageOk");
    S.ErrorMsg = r.Text("ErrorMsg");
    S.SelectedOutput = r.Choose<TOutputKind>("SelectedOutput", OutputKindCount);
    S.Filename = r.Text("Filename");
    S.WPBlog = r.Text("WPBlog");
    S.PostType = r.Choose<TPostType>("PostType", PostTypeCount);
    return true;
}
