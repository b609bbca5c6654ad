// The update check's pieces that need no window: the version comparison,
// the description file and the updater's arguments.
#pragma once

#include <QString>
#include <QStringList>

const QString UpdateInfoFileName = QStringLiteral("mainappupdate.inf");
// "Updater.exe" on Windows.
const QString UpdaterFileName = QStringLiteral("Updater");
const QString UpdateSiteDefault = QStringLiteral("https://update.tovik.example");

const QString NoUpdatesMessage = QStringLiteral("There's no new updates for this application!");
const QString UpdaterMissingMessage =
    QStringLiteral("The updater module is missing. Please reinstall again the current version!");
const QString HandOverQuestion =
    QStringLiteral("To update your software the application will close to\n\rreplace some files. "
                   "Do you want to update now?");
QString NewUpdateQuestion(const QString& PublishedVersion);
QString UpdateFileNotSavedMessage(const QString& Reason);

// The program's folder on the update site, ending in "/": the setting
// "UpdateBaseURL" of "tovik.ini", by default the update site + "/liveupdate/" + Word + "_tovik/".
QString ReadUpdateBaseURL(const QString& UpdateWord);

// A version text as a decimal number with "." as separator in every locale;
// 0 when it is not a finite number.
double VersionValue(const QString& Version);
bool IsNewerVersion(const QString& Published, const QString& Running);
// Section "APPLICATION", key "Version"; empty when the file or key is missing.
QString PublishedVersion(const QString& InfoFile);
QStringList UpdaterArguments(const QString& BaseURL, const QString& AppVersion);
