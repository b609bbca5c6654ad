#include "TempUserFolders.h"

#include <QDir>

namespace {
// The web engine may still write into a browser profile after the test that
// used it ended and its folders went; a folder for the whole run, removed at
// exit once the engine has shut down, takes what comes late.
QTemporaryDir& RunFolder() {
    static QTemporaryDir folder;
    return folder;
}

const char* const Variables[][2] = {{"XDG_CONFIG_HOME", "config"},
                                    {"XDG_DATA_HOME", "data"},
                                    {"XDG_CACHE_HOME", "cache"},
                                    {"TMPDIR", "tmp"}};
} // namespace

TempUserFolders::TempUserFolders() : FDir(RunFolder().filePath("user-XXXXXX")) {
    for (const auto& [name, folder] : Variables) {
        FSaved.append({name, qgetenv(name)});
        QDir().mkpath(FDir.filePath(folder));
        qputenv(name, FDir.filePath(folder).toUtf8());
    }
}

TempUserFolders::~TempUserFolders() {
    for (const auto& [name, value] : FSaved) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}
