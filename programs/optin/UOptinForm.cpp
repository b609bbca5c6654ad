/*
 * Turns the wizard's settings into opt-in form code and delivers it as a web page, a clipboard
 * text or the form file of a WordPress plug-in or widget. FinishOptinForm hands the settings to a
 * TOptinGenerator, whose Finish picks the output. GenerateCode prepares the folder, has
 * BuildFormCode put the service's form or the pasted HTML into the master template, and copies the
 * progress pictures. Values enter the templates through Fill, which escapes them for the place
 * they land in. Errors do not throw: Fail records a message and sets a flag that holds back the
 * success message.
 */
#include "UOptinForm.h"

#include "UUtils.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString TemplateMissing =
    QStringLiteral("A template file is missing, please reinstall again your product!.");
const QString FolderFailed =
    QStringLiteral("Can't create the output folder! Check the output path you provided.");
const QString NoCode = QStringLiteral(
    "No form code was produced. Please check your form HTML or the autoresponder service.");
// The success messages break their lines with LF and then CR.
const QString MessageBreak = QStringLiteral("\n\r");
const QString PageFrame =
    QStringLiteral("<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN' "
                   "'http://www.w3.org/TR/html4/loose.dtd'><body>");
const QString PageEnd = QStringLiteral("</body></html>");

// Where a value lands in the generated code, and so how it is escaped.
enum class TPlace {
    Markup,    // HTML as the user wrote it
    Attribute, // inside a single-quoted attribute
    Script,    // inside a single-quoted string of an inline script
};

// A script string that also survives the HTML parser and any page encoding:
// no "<" that could close the script, nothing outside ASCII.
QString InlineScriptString(const QString& S) {
    QString result;
    for (QChar c : EscapeJsString(S)) {
        if (c == u'<')
            result += QStringLiteral("\\x3C");
        else if (c == u'>')
            result += QStringLiteral("\\x3E");
        else if (c.unicode() > 0x7E)
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            result += c;
    }
    return result;
}

QString ForPlace(const QString& Value, TPlace Place) {
    switch (Place) {
    case TPlace::Attribute:
        return EscapeHtmlAttribute(Value, TAttributeQuote::Single);
    case TPlace::Script:
        return InlineScriptString(Value);
    case TPlace::Markup:
        break;
    }
    return Value;
}

// Replaces every occurrence, matching case. The value is escaped for one place only, so a
// placeholder that stands in both an attribute and a script needs a text that reads the same in
// both.
void Fill(QString& Text, const QString& Placeholder, const QString& Value, TPlace Place) {
    Text.replace(Placeholder, ForPlace(Value, Place));
}

// Negative, so that it can't be mistaken for an index into TOptinSettings::Edit.
constexpr int FormNameField = -1;

struct TServiceField {
    const char* Placeholder;
    int Edit; // index of edit1..edit7, or FormNameField
    TPlace Place;
};

struct TServiceForm {
    TService Service;
    const char* Name; // of its "ServiceHost" setting
    const char* DefaultHost;
    const char* Page;
    const char* Template;
    // Searched with its case, so it must be spelt as in the template: "<FORM" does not match
    // "<form".
    const char* FormTag; // the tag the silent-posting class goes into
    QList<TServiceField> Fields;
};

// A service without a row, such as TService::AutoresponderPlus, has no form template and no page,
// and so yields no code. The list is built on first use and not changed afterwards, which keeps
// the pointers that FindServiceForm returns valid.
const QList<TServiceForm>& ServiceForms() {
    static const QList<TServiceForm> forms = {
        {TService::EmailAces,
         "EmailAces",
         "www.emailaces.com",
         "/interface/web_interface_pim.php",
         "emailaces.lbi",
         "<FORM",
         {{"<zarvel_accountID>", 0, TPlace::Attribute},
          {"<zarvel_redirectURL>", 3, TPlace::Attribute},
          {"<zarvel_trackingCode>", 2, TPlace::Attribute},
          {"<zarvel_formTitle>", 4, TPlace::Markup},
          {"<zarvel_submitTitle>", 5, TPlace::Attribute},
          {"<zarvel_formName>", FormNameField, TPlace::Attribute}}},
        {TService::OneShoppingCart,
         "1ShoppingCart",
         "www.1shoppingcart.com",
         "/app/contactsave.asp",
         "1sc.lbi",
         "<form",
         {{"<zarvel_accountID>", 0, TPlace::Attribute},
          {"<zarvel_redirectURL>", 3, TPlace::Attribute},
          {"<zarvel_campaign>", 1, TPlace::Attribute},
          {"<zarvel_submitTitle>", 5, TPlace::Attribute},
          {"<zarvel_formName>", FormNameField, TPlace::Attribute}}},
        {TService::GetResponse,
         "GetResponse",
         "www.getresponse.com",
         "/cgi-bin/add.cgi",
         "getresponse.lbi",
         "<form",
         {{"<zarvel_formTitle>", 4, TPlace::Markup},
          {"<zarvel_submitTitle>", 5, TPlace::Attribute},
          {"<zarvel_formName>", FormNameField, TPlace::Attribute},
          {"<zarvel_campaign>", 1, TPlace::Attribute},
          {"<zarvel_redirectURL>", 3, TPlace::Attribute},
          {"<zarvel_trackingCode>", 2, TPlace::Attribute}}},
        {TService::QuickPayPro,
         "QuickPayPro",
         "www.quickpaypro.com",
         "/cydec/communication/subscribe.php",
         "qpp.lbi",
         "<form",
         {{"<zarvel_formTitle>", 4, TPlace::Markup},
          {"<zarvel_campaign>", 1, TPlace::Attribute},
          {"<zarvel_accountID>", 0, TPlace::Attribute},
          {"<zarvel_redirectURL>", 3, TPlace::Attribute},
          {"<zarvel_formName>", FormNameField, TPlace::Attribute}}},
        {TService::AWeber,
         "AWeber",
         "www.aweber.com",
         "/scripts/addlead.pl",
         "aweber.lbi",
         "<form",
         {{"<zarvel_campaign>", 1, TPlace::Attribute},
          {"<zarvel_trackingCode>", 2, TPlace::Attribute},
          {"<zarvel_redirectURL>", 3, TPlace::Attribute},
          {"<zarvel_formTitle>", 4, TPlace::Markup},
          {"<zarvel_submitTitle>", 5, TPlace::Attribute},
          {"<zarvel_formName>", FormNameField, TPlace::Attribute}}},
    };
    return forms;
}

const TServiceForm* FindServiceForm(TService Service) {
    for (const TServiceForm& form : ServiceForms())
        if (form.Service == Service)
            return &form;
    return nullptr;
}

// A host name with an optional port: it goes into attributes and scripts as it is.
bool IsHostName(const QString& Host) {
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9.-]+(:[0-9]{1,5})?$"));
    return host.match(Host).hasMatch();
}

// The last part of a path, with either kind of separator.
QString BareFileName(const QString& Path) {
    // lastIndexOf gives -1 for a separator that is absent, so a bare name starts at 0 and is kept
    // whole. In "/pictures/ok.gif" the last separator is at 9 and the name starts at 10.
    return Path.mid(std::max(Path.lastIndexOf(u'/'), Path.lastIndexOf(u'\\')) + 1);
}

bool SameFile(const QString& A, const QString& B) {
    // Canonical paths resolve links and relative parts. The path of a file that does not exist is
    // empty, and without the test for that two missing files would count as the same.
    QString a = QFileInfo(A).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(B).canonicalFilePath();
}

// Replaces Target; a file already in its place counts as copied.
bool CopyReplacing(const QString& Source, const QString& Target) {
    if (!QFileInfo(Source).isFile())
        return false;
    // Must come before the removal below: if both names lead to one file, removing the target
    // would delete the source.
    if (SameFile(Source, Target))
        return true;
    QFile::remove(Target);
    return QFile::copy(Source, Target);
}

// Does one run for one set of settings. FResult collects the messages of all steps, and FFailed,
// once set, stays set, so an instance serves for a single Finish.
class TOptinGenerator {
  public:
    TOptinGenerator(const TOptinSettings& S, const QString& ProgramFolder)
        : S(S), FProgram(ProgramFolder) {}

    TFinishResult Finish();

  private:
    bool WordPressOutput() const {
        return S.SelectedOutput == TOutputKind::WPPlugin ||
               S.SelectedOutput == TOutputKind::WPWidget;
    }
    QString OutputFolder() const;
    QString OutputFile(const QString& Name) const { return OutputFolder() + u'/' + Name; }
    QString PluginPath() const { return OutputFile(PluginFolder); }
    // The form's pictures lie beside the page, or in the plug-in's folder of the blog.
    QString PictureFolder() const { return WordPressOutput() ? PluginPath() : OutputFolder(); }
    QString WordPressPath() const;
    QString PictureAddress() const;
    QString WorkMessage() const;
    QString TemplateFile(const QString& Name) const { return FProgram + "templates/" + Name; }

    void Report(const QString& Text, TMsgDlgType Type) { FResult.Messages.append({Text, Type}); }
    // Only records the failure; whether to stop is left to the calling method. CopyPicture carries
    // on, while ReadTemplate and CopyScript return false.
    void Fail(const QString& Text) {
        Report(Text, mtError);
        FFailed = true;
    }
    void ReportSuccess(const QString& Text) {
        if (!FFailed)
            Report(Text, mtInformation);
    }
    bool MakeOutputFolder();
    bool ReadTemplate(const QString& Name, QString& Text);
    bool CopyScript(const QString& Name, const QString& TargetFolder);
    void CopyPicture(const QString& Source, const QString& Target);

    void FinishWordPress(const QString& Script, const QString& What);
    bool PrepareWordPress(const QString& Script);
    QString GenerateCode(bool SaveToFile);
    QString BuildFormCode();
    QString BuildServiceForm(const TServiceForm& Form);
    QString FillFormTemplate(QString Template, const QString& FormHTML, const QString& Page,
                             const QString& Server);
    QString AfterSuccessMarkup();
    QString PostingHost(const TServiceForm& Form);
    void CopyProgressImage(const QString& Entry);

    // A reference, not a copy: the settings must outlive the generator. FinishOptinForm creates
    // and uses it within one expression.
    const TOptinSettings& S;
    const QString FProgram;
    TFinishResult FResult;
    bool FFailed = false;
};

// With the default blog "OptinBlog" this is "OptinBlog/wp-content/plugins/zarvel/". The other
// outputs get an empty text, which empties the placeholder in the template.
QString TOptinGenerator::WordPressPath() const {
    return WordPressOutput() ? S.WPBlog + "/wp-content/plugins/" + PluginFolder + "/" : QString();
}

// A blog post's address is no place to look for a picture: the plug-in's folder is,
// from the root of the blog's host. A page finds its pictures beside it.
QString TOptinGenerator::PictureAddress() const {
    if (!WordPressOutput())
        return QString();
    // A blog given as "/blog" would start with two slashes here, which a browser reads as the
    // start of a host name, so slashes are cut until one is left:
    // "/blog/wp-content/plugins/zarvel/".
    QString address = u'/' + WordPressPath();
    while (address.startsWith(QStringLiteral("//")))
        address.remove(0, 1);
    return address;
}

QString TOptinGenerator::WorkMessage() const {
    QString message = StripTrailingCRLF(S.Waiting);
    if (!WordPressOutput())
        return message;
    const QString address = PictureAddress();
    // Only a src that starts with the bare lower-case picture name is changed, in either kind of
    // quote; with the blog "OptinBlog", src='busybar.gif' becomes
    // src='/OptinBlog/wp-content/plugins/zarvel/busybar.gif'. Other addresses in the text stay as
    // typed.
    for (const QString& entry : ProgressPictures())
        for (QChar quote : {u'\'', u'"'})
            message.replace(QStringLiteral("src=") + quote + entry.toLower() + ".gif",
                            QStringLiteral("src=") + quote + address + entry.toLower() + ".gif");
    return message;
}

QString TOptinGenerator::OutputFolder() const {
    // OutputFile adds its own "/", so trailing ones are cut: "/srv/out//" gives "/srv/out". The
    // size test keeps a lone "/", the root folder.
    QString folder = S.OutputPath;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

bool TOptinGenerator::MakeOutputFolder() {
    if (OutputFolder().isEmpty() || !QDir().mkpath(OutputFolder()) ||
        !QFileInfo(OutputFolder()).isDir()) {
        Fail(FolderFailed);
        return false;
    }
    return true;
}

bool TOptinGenerator::ReadTemplate(const QString& Name, QString& Text) {
    QStringList lines;
    if (!QFileInfo(TemplateFile(Name)).isFile() || !ReadTextLines(TemplateFile(Name), lines)) {
        Fail(TemplateMissing);
        return false;
    }
    Text = JoinLinesCRLF(lines);
    return true;
}

bool TOptinGenerator::CopyScript(const QString& Name, const QString& TargetFolder) {
    if (!QFileInfo(TemplateFile(Name)).isFile()) {
        Fail(TemplateMissing);
        return false;
    }
    if (!CopyReplacing(TemplateFile(Name), TargetFolder + u'/' + Name)) {
        Fail("Can't write the file " + TargetFolder + u'/' + Name);
        return false;
    }
    return true;
}

void TOptinGenerator::CopyPicture(const QString& Source, const QString& Target) {
    if (!CopyReplacing(Source, Target))
        Fail("Can't copy the picture " + Source + " to " + Target);
}

TFinishResult TOptinGenerator::Finish() {
    switch (S.SelectedOutput) {
    case TOutputKind::WebPage:
        if (TrimControls(S.Filename).isEmpty()) {
            Report("Please provide a valid output filename.", mtInformation);
            break;
        }
        // A page that can't be written still returns its code here; the flag set by Fail then
        // keeps ReportSuccess quiet.
        if (!GenerateCode(true).isEmpty())
            ReportSuccess("You have successful saved your file as:" + MessageBreak +
                          OutputFile(S.Filename));
        break;
    case TOutputKind::Clipboard: {
        QString code = GenerateCode(false);
        if (!code.isEmpty()) {
            // The code goes to the clipboard even when copying the success picture failed; only
            // the success message is then left out.
            FResult.SetClipboard = true;
            FResult.Clipboard = AsciiWebPage(code);
            ReportSuccess("You have successful copy your code to clipboard!");
        }
        break;
    }
    case TOutputKind::WPPlugin:
        FinishWordPress("zarvelplug.php", "plugin");
        break;
    case TOutputKind::WPWidget:
        FinishWordPress("zarvel_widget.php", "widget");
        break;
    case TOutputKind::None:
        break;
    }
    return FResult;
}

void TOptinGenerator::FinishWordPress(const QString& Script, const QString& What) {
    if (TrimControls(S.WPBlog).isEmpty()) {
        Report("Please provide a valid Wordpress folder.", mtInformation);
        return;
    }
    bool folderMade = PrepareWordPress(Script);
    // Runs after PrepareWordPress, which makes the plug-in folder that the pictures are copied
    // into.
    QString code = GenerateCode(false);
    if (!folderMade || code.isEmpty())
        return;
    QString formFile = PluginPath() + "/forms/" + S.FormName + ".frm";
    if (!WriteTextFile(formFile, code, TextEncoding::WebPage)) {
        Fail("Can't write the file " + formFile);
        return;
    }
    ReportSuccess("You have successful saved your wordpress " + What + " in:" + MessageBreak +
                  OutputFolder());
}

// False only when the output folder could not be made; a missing script
// stops the copies, not the generation.
bool TOptinGenerator::PrepareWordPress(const QString& Script) {
    if (!MakeOutputFolder())
        return false;
    // Makes the plug-in folder and its "forms" folder in one call, before the copies that need
    // them.
    QDir().mkpath(PluginPath() + "/forms");
    if (CopyScript("zarvel.php", PluginPath()))
        CopyScript(Script, PluginPath());
    return true;
}

QString TOptinGenerator::GenerateCode(bool SaveToFile) {
    if (!MakeOutputFolder())
        return QString();
    // The page and the clipboard code get the script in the output folder; for WordPress,
    // PrepareWordPress has already dealt with it in the plug-in folder.
    if (!WordPressOutput() && !CopyScript("zarvel.php", OutputFolder()))
        return QString();
    QString code = BuildFormCode();
    if (code.isEmpty()) {
        // Avoids a second, vaguer message when a missing template is the reason why the code is
        // empty.
        if (!FFailed)
            Report(NoCode, mtInformation);
        return QString();
    }
    if (SaveToFile && !WriteTextFile(OutputFile(S.Filename), code, TextEncoding::WebPage))
        Fail("Can't write the file " + OutputFile(S.Filename));
    // The clipboard output leaves the progress pictures out. The picture shown after success is
    // not handled here: AfterSuccessMarkup copies it whatever the output.
    if (SaveToFile || WordPressOutput())
        for (const QString& entry : ProgressPictures())
            CopyProgressImage(entry);
    return code;
}

QString TOptinGenerator::BuildFormCode() {
    QString form, page, server;
    if (!S.UseTemplate) {
        form = StripTrailingCRLF(S.FormHTML);
    } else if (const TServiceForm* service = FindServiceForm(S.Service)) {
        form = BuildServiceForm(*service);
        page = ServicePage(S.Service);
        server = PostingHost(*service);
    }
    // Empty for empty pasted HTML, a service without a row or an unreadable template; GenerateCode
    // tells the last case apart by FFailed.
    if (form.isEmpty())
        return QString();
    QString master;
    if (!ReadTemplate("zarvel.lbi", master))
        return QString();
    master = FillFormTemplate(master, form, page, server);
    return WordPressOutput() ? master : PageFrame + master + PageEnd;
}

QString TOptinGenerator::BuildServiceForm(const TServiceForm& Form) {
    QString text;
    if (!ReadTemplate(Form.Template, text))
        return QString();
    // These fields must be filled before FillFormTemplate runs. It replaces <zarvel_formName> too,
    // but escapes the name for a script, while in the service's form the name stands in an
    // attribute.
    for (const TServiceField& field : Form.Fields)
        Fill(text, field.Placeholder, field.Edit == FormNameField ? S.FormName : S.Edit[field.Edit],
             field.Place);
    // For the form name "Form1", "<form" becomes "<form class='Form1_ajax'". Pasted HTML does not
    // come through here and gets no class.
    if (S.PostType == TPostType::Silent) {
        QString tag = Form.FormTag;
        text.replace(tag, tag + " class='" + ForPlace(S.FormName, TPlace::Attribute) + "_ajax'");
    }
    return text;
}

// The setting "ServiceHost" + the service's name in "tovik.ini", or the built-in
// host when the setting holds no host name, which is reported.
QString TOptinGenerator::PostingHost(const TServiceForm& Form) {
    const QString setting = QStringLiteral("ServiceHost") + Form.Name;
    const QString host = ReadSetting(setting, Form.DefaultHost);
    if (IsHostName(host))
        return host;
    // Goes through Report, not Fail: the built-in host takes over, so the success message may
    // still follow.
    Report("The setting " + setting + " in tovik.ini is not a host name (\"" + host +
               "\"), so the form posts to " + Form.DefaultHost + ".",
           mtWarning);
    return QString::fromLatin1(Form.DefaultHost);
}

QString TOptinGenerator::FillFormTemplate(QString Template, const QString& FormHTML,
                                          const QString& Page, const QString& Server) {
    // Comes first, so that a placeholder still standing in the form is filled by the calls below.
    Fill(Template, "<zarvel_formHTML>", FormHTML, TPlace::Markup);
    Fill(Template, "<zarvel_formName>", S.FormName, TPlace::Script);
    Fill(Template, "<zarvel_stageHeight>", S.Height, TPlace::Attribute);
    Fill(Template, "<zarvel_stageWidth>", S.Width, TPlace::Attribute);
    Fill(Template, "<zarvel_errorMsg>", StripTrailingCRLF(S.ErrorMsg), TPlace::Script);
    Fill(Template, "<zarvel_WordPressPath>", WordPressPath(), TPlace::Script);
    // Host names and fixed paths: the same text serves attributes and scripts.
    Fill(Template, "<zarvel_server>", Server, TPlace::Markup);
    // Building the markup also copies the picture of the Image choice, so this call has an effect
    // on the disk.
    if (S.SelectedOk != TAfterSuccess::None)
        Fill(Template, "<zarvel_transMsg>", AfterSuccessMarkup(), TPlace::Script);
    Fill(Template, "<zarvel_demoCode>", QString(), TPlace::Markup);
    Fill(Template, "<zarvel_page>", Page, TPlace::Markup);
    Fill(Template, "<zarvel_workMsg>", WorkMessage(), TPlace::Script);
    Fill(Template, "<zarvel_namePrompt>", StripTrailingCRLF(S.MissingName), TPlace::Script);
    Fill(Template, "<zarvel_emailPrompt>", StripTrailingCRLF(S.MissingEmail), TPlace::Script);
    Fill(Template, "<zarvel_domain>", TrimControls(S.Domain), TPlace::Script);
    return Template;
}

// The result is HTML that FillFormTemplate then escapes as a script string. The attribute values
// are thus escaped twice, for HTML first, because the browser undoes the layers in the reverse
// order: the script string, then the markup.
QString TOptinGenerator::AfterSuccessMarkup() {
    auto attribute = [](const QString& Value) { return ForPlace(Value, TPlace::Attribute); };
    switch (S.SelectedOk) {
    case TAfterSuccess::Text:
        return StripTrailingCRLF(S.TextOk);
    case TAfterSuccess::Overlay:
        return "<iframe src='" + attribute(S.URLOverlay) + "' width='" + attribute(S.WidthOverlay) +
               "' height='" + attribute(S.HeightOverlay) +
               "' scrolling='no' frameborder='0'></iframe>";
    case TAfterSuccess::Image: {
        // The user's full path would lead nowhere in the page, so the copy and the address both
        // use the bare name: "/pictures/ok.gif" gives src='ok.gif' on a web page.
        QString name = BareFileName(S.ImageOk);
        CopyPicture(S.ImageOk, PictureFolder() + u'/' + name);
        return "<img src='" + attribute(PictureAddress() + name) + "' />";
    }
    case TAfterSuccess::None:
        break;
    }
    return QString();
}

void TOptinGenerator::CopyProgressImage(const QString& Entry) {
    QString name = Entry.toLower() + ".gif";
    // The file name is looked for anywhere in the text: "Wait <img src='busybar.gif' />" has
    // busybar.gif copied, and pictures not mentioned are left out.
    if (S.Waiting.contains(name))
        CopyPicture(FProgram + "progress/" + name, PictureFolder() + u'/' + name);
}

} // namespace

const QStringList& ProgressPictures() {
    // An entry doubles as a file name: "Busybar" stands for busybar.gif in the "progress" folder,
    // so renaming an entry means renaming its picture too.
    static const QStringList entries = {"None", "Barbershop", "Busybar", "Graycircle", "Greenwait"};
    return entries;
}

bool IsFormFileName(const QString& Name) {
    return !TrimControls(Name).isEmpty() && Name != u"." && Name != u".." && !Name.contains(u'/') &&
           !Name.contains(u'\\') && !Name.contains(QChar(0));
}

QString ServicePage(TService Service) {
    const TServiceForm* form = FindServiceForm(Service);
    return form ? QString::fromLatin1(form->Page) : QString();
}

TFinishResult FinishOptinForm(const TOptinSettings& S, const QString& ProgramFolder) {
    return TOptinGenerator(S, ProgramFolder).Finish();
}
