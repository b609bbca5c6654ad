/*
 * Supplies the update check with its address, version values, messages and updater arguments; the
 * functions keep no state, and the caller decides when to download, compare and ask.
 */
#include "UUpdate.h"

#include "UUtils.h"
#include "platform/IniFile.h"

#include <QLocale>
#include <cmath>

QString NewUpdateQuestion(const QString& PublishedVersion) {
    return "There is a new update: (version " + PublishedVersion +
           ") available for your application!. Do you want download this update now?";
}

QString UpdateFileNotSavedMessage(const QString& Reason) {
    return "The update description \"" + UpdateInfoFileName +
           "\" could not be saved in the program folder, so the update check could not be "
           "done: " +
           Reason + ".";
}

QString ReadUpdateBaseURL(const QString& UpdateWord) {
    // The default already ends in "/"; only a configured address can need one added.
    QString url =
        ReadSetting("UpdateBaseURL", UpdateSiteDefault + "/liveupdate/" + UpdateWord + "_tovik/");
    // The description file's name is appended to it.
    return url.endsWith(u'/') ? url : url + u'/';
}

double VersionValue(const QString& Version) {
    QLocale c = QLocale::c();
    // "2,01" must not read as 201.
    c.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    bool ok = false;
    double value = c.toDouble(Version, &ok);
    // "inf" and "nan" can parse as numbers, and an infinite version would be newer than every real
    // one.
    return ok && std::isfinite(value) ? value : 0.0;
}

bool IsNewerVersion(const QString& Published, const QString& Running) {
    // Equal versions are not newer, and a missing published version counts as 0, so it never beats
    // a running "2.0".
    return VersionValue(Running) < VersionValue(Published);
}

QString PublishedVersion(const QString& InfoFile) {
    return TIniFile(InfoFile).ReadString("APPLICATION", "Version", QString());
}

QStringList UpdaterArguments(const QString& BaseURL, const QString& AppVersion) {
    return {BaseURL, AppVersion, "A"};
}
