#include "TempUserFolders.h"

#include <QDir>

namespace {
const char* const Variables[][2] = {{"XDG_CONFIG_HOME", "config"},
                                    {"XDG_DATA_HOME", "data"},
                                    {"XDG_CACHE_HOME", "cache"},
                                    {"TMPDIR", "tmp"}};
}

TempUserFolders::TempUserFolders() {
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
