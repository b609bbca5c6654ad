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
    QString Text(const QString& Tag) { return ExtractTagField(Tag, FText); }
    template <typename Choice> Choice Choose(const QString& Tag, int Count) {
        QString value = Text(Tag);
        for (int i = 1; i <= Count; ++i)
            if (value == QString::number(i))
                return Choice(i);
        return Choice(0);
    }

  private:
    QString FText;
};

} // namespace

bool SaveConfiguration(const QString& FileName, const TOptinSettings& S) {
    QStringList lines{TagField("FormHTML", StripTrailingCRLF(S.FormHTML))};
    for (int i = 0; i < 7; ++i)
        lines.append(TagField("Edit" + QString::number(i + 1), S.Edit[i]));
    lines += {TagField("SelectedTemplate", ChoiceValue(S.Service)),
              TagField("Domain", S.Domain),
              TagField("OutputPath", S.OutputPath),
              TagField("Width", S.Width),
              TagField("Height", S.Height),
              TagField("Waiting", StripTrailingCRLF(S.Waiting)),
              TagField("MissingName", StripTrailingCRLF(S.MissingName)),
              TagField("MissingEmail", StripTrailingCRLF(S.MissingEmail)),
              TagField("SelectedOk", ChoiceValue(S.SelectedOk)),
              TagField("TextOk", StripTrailingCRLF(S.TextOk)),
              TagField("URLOverlay", S.URLOverlay),
              TagField("WidthOverlay", S.WidthOverlay),
              TagField("HeightOverlay", S.HeightOverlay),
              TagField("ImageOk", S.ImageOk),
              TagField("ErrorMsg", StripTrailingCRLF(S.ErrorMsg)),
              TagField("SelectedOutput", ChoiceValue(S.SelectedOutput)),
              TagField("Filename", S.Filename),
              TagField("WPBlog", S.WPBlog),
              TagField("PostType", ChoiceValue(S.PostType))};
    return WriteTextFile(FileName, JoinLinesCRLF(lines));
}

bool LoadConfiguration(const QString& FileName, TOptinSettings& S) {
    QStringList lines;
    if (!QFileInfo(FileName).isFile() || !ReadTextLines(FileName, lines))
        return false;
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
