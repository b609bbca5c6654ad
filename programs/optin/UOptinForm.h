// The opt-in form as the wizard holds it, and the generator of its code: web
// page, clipboard code, WordPress plug-in or widget folder.
#pragma once

#include "platform/MessageDialog.h"

#include <QList>
#include <QString>

// The numbers are those of the configuration file; None is a value out of range.
enum class TService {
    None = 0,
    EmailAces = 1,
    OneShoppingCart = 2,
    GetResponse = 3,
    QuickPayPro = 4,
    AWeber = 5,
    AutoresponderPlus = 6
};
enum class TAfterSuccess { None = 0, Text = 1, Overlay = 2, Image = 3 };
enum class TOutputKind { None = 0, WebPage = 1, Clipboard = 2, WPPlugin = 3, WPWidget = 4 };
enum class TPostType { None = 0, Silent = 1, Normal = 2 };

inline constexpr int ServiceCount = 6;
inline constexpr int AfterSuccessCount = 3;
inline constexpr int OutputKindCount = 4;
inline constexpr int PostTypeCount = 2;

// Every value of the wizard's controls, with the controls' defaults. Memo texts
// keep CR LF line breaks.
struct TOptinSettings {
    bool UseTemplate = true; // service template, or the pasted HTML
    QString FormHTML = QStringLiteral("<!-- Paste Form HTML Here -->");
    QString Edit[7] = {{},
                       {},
                       {},
                       {},
                       QStringLiteral("Register for Our E-mail List"),
                       QStringLiteral("Sign Me Up!"),
                       {}};
    TService Service = TService::EmailAces;
    QString Domain;
    QString OutputPath;
    QString FormName = QStringLiteral("Form1");
    QString Width = QStringLiteral("450");
    QString Height = QStringLiteral("150");
    TPostType PostType = TPostType::Silent;
    QString Waiting = QStringLiteral("Contacting server...");
    QString MissingName = QStringLiteral("Please enter your name.");
    QString MissingEmail =
        QStringLiteral("Please enter your e-mail address (for example 'john@example.com').");
    TAfterSuccess SelectedOk = TAfterSuccess::Text;
    QString TextOk = QStringLiteral("Thank you! Your request has been processed.");
    QString URLOverlay;
    QString WidthOverlay;
    QString HeightOverlay;
    QString ImageOk;
    QString ErrorMsg = QStringLiteral(
        "Sorry, there was a problem contacting the web service. Please try again later.");
    TOutputKind SelectedOutput = TOutputKind::WebPage;
    QString Filename = QStringLiteral("zarvelform.htm");
    QString WPBlog = QStringLiteral("OptinBlog");

    bool operator==(const TOptinSettings&) const = default;
};

// The entries of the progress picture list, in list order.
const QStringList& ProgressPictures();
// The name of the WordPress plug-in folder, shared by the plug-in and the widget.
inline const QString PluginFolder = QStringLiteral("zarvel");

// A form name that the plug-in and the widget serve from their "forms" folder:
// not blank, not "." or "..", no folder separator of either kind.
bool IsFormFileName(const QString& Name);

// The path of a service's subscription endpoint on its host. Empty for the sixth service.
QString ServicePage(TService Service);

struct TOptinMessage {
    QString Text;
    TMsgDlgType Type;
    bool operator==(const TOptinMessage&) const = default;
};

// What one press of Finish did: the messages in the order they are shown, and
// the text for the clipboard when the clipboard output succeeded.
struct TFinishResult {
    QList<TOptinMessage> Messages;
    bool SetClipboard = false;
    QString Clipboard;
};

// Runs the chosen output with the templates, scripts and pictures below
// ProgramFolder (with its trailing "/").
TFinishResult FinishOptinForm(const TOptinSettings& S, const QString& ProgramFolder);
