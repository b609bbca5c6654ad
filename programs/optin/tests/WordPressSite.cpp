/*
 * Builds a temporary WordPress blog and runs PHP code inside it. The order in the constructor
 * matters: the database comes first, then the copied files and the router, then the web server,
 * whose address wp-config.php needs, and last the installation through RunWithWordPress. Task
 * scripts and the web server use the same folder and database, so what a script stores appears on
 * the next page requested. FError keeps the latest failure and is not cleared by a later success.
 */
#include "WordPressSite.h"

#include "ExternalTools.h"
#include "HttpsFront.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// php -S hands every address that is no file to the blog's index.php.
const char* Router = R"(<?php
$path = parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH);
if (is_file($_SERVER['DOCUMENT_ROOT'] . $path)) {
    return false;
}
require $_SERVER['DOCUMENT_ROOT'] . '/OptinBlog/index.php';
)";

// Returns false if the file cannot be opened or not all bytes are accepted. The file is closed on
// return, so PHP can read it at once.
bool WriteFile(const QString& Path, const QByteArray& Text) {
    QFile file(Path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(Text) == Text.size();
}

// Backslashes must be doubled before quotes are escaped. In this order it's becomes 'it\'s'; the
// other way round the new backslash would be doubled too and the quote would end the string early.
QString PhpString(const QString& Text) {
    return "'" + QString(Text).replace("\\", "\\\\").replace("'", "\\'") + "'";
}

} // namespace

TWordPressSite::TWordPressSite() {
    if (!FDatabase.Running()) {
        FError = "MariaDB: " + FDatabase.Error();
        return;
    }
    if (!CopyWordPress() || !WriteFile(FRoot.filePath("router.php"), Router))
        return;
    // The back end forwards over https to the test's stub services.
    FServer = std::make_unique<TPhpServer>(FRoot.path(), FRoot.filePath("router.php"),
                                           QStringList{PhpTrustsTestCertificate()});
    if (!FServer->Running()) {
        FError = "PHP server: " + FServer->Error();
        return;
    }
    if (!WriteConfig())
        return;
    RunWithWordPress("require_once ABSPATH . 'wp-admin/includes/upgrade.php';\n"
                     "wp_install('Opt-in Blog', 'admin', 'admin@example.com', true, '', "
                     "'admin-password');\n");
}

// Members go in reverse order of declaration: the web server first, then the folder it serves,
// then the database.
TWordPressSite::~TWordPressSite() = default;

// A real copy: PHP resolves a tree of links into Debian's own configuration.
// The copy's relative links point at Debian's shared scripts and libraries.
bool TWordPressSite::CopyWordPress() {
    ToolResult copy = RunTool("cp", {"-a", "/usr/share/wordpress", BlogFolder()});
    if (copy.ExitCode != 0) {
        FError = "copying WordPress: " + copy.Errors;
        return false;
    }
    // System makes the iterator list broken links as well, and relative links may break by being
    // copied elsewhere. Linked folders are not entered.
    QDirIterator it(BlogFolder(), QDir::AllEntries | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFileInfo link(it.next());
        if (!link.isSymLink())
            continue;
        // The target is read from the same place in the source tree, where relative links still
        // resolve: wp-includes/x in the copy is looked up as /usr/share/wordpress/wp-includes/x.
        QString original =
            QFileInfo(QDir("/usr/share/wordpress")
                          .filePath(QDir(BlogFolder()).relativeFilePath(link.filePath())))
                .symLinkTarget();
        // QFile::link does not replace an existing name, so the old link goes first. Links whose
        // target does not exist are dropped.
        QFile::remove(link.filePath());
        if (QFileInfo::exists(original))
            QFile::link(original, link.filePath());
    }
    return true;
}

bool TWordPressSite::WriteConfig() {
    QString home = FServer->Url("/OptinBlog");
    // WP_HOME and WP_SITEURL tie links and redirects to this run's server. Notices go to
    // debug.log, which LogLinesNaming reads, and not into the output, which tests compare exactly.
    QString config = "<?php\n"
                     "define('DB_NAME', 'wordpress');\n"
                     "define('DB_USER', 'root');\n"
                     "define('DB_PASSWORD', '');\n"
                     "define('DB_HOST', " +
                     PhpString("localhost:" + FDatabase.SocketPath()) +
                     ");\n"
                     "define('DB_CHARSET', 'utf8mb4');\n"
                     "define('DB_COLLATE', '');\n"
                     "$table_prefix = 'optin_test_';\n"
                     "define('WP_HOME', " +
                     PhpString(home) + ");\ndefine('WP_SITEURL', " + PhpString(home) +
                     ");\n"
                     "define('WP_DEBUG', true);\n"
                     "define('WP_DEBUG_LOG', " +
                     PhpString(FRoot.filePath("debug.log")) +
                     ");\n"
                     "define('WP_DEBUG_DISPLAY', false);\n"
                     "define('WP_HTTP_BLOCK_EXTERNAL', true);\n"
                     "define('DISABLE_WP_CRON', true);\n"
                     "define('AUTOMATIC_UPDATER_DISABLED', true);\n"
                     "define('WP_DEFAULT_THEME', 'twentytwentyone');\n"
                     "if (!defined('ABSPATH')) {\n    define('ABSPATH', __DIR__ . '/');\n}\n"
                     "require_once ABSPATH . 'wp-settings.php';\n";
    if (!WriteFile(BlogFolder() + "/wp-config.php", config.toUtf8())) {
        FError = "writing wp-config.php";
        return false;
    }
    return true;
}

bool TWordPressSite::RunWithWordPress(const QString& Code, QString* Output) {
    // The command line supplies no HTTP_HOST, so it is set here. WP_INSTALLING must be defined
    // before wp-load.php runs: it is true only until the marker file "installed" exists, because
    // without it WordPress would not load on a database that has no tables yet.
    QString script = "<?php\n$_SERVER['HTTP_HOST'] = " + PhpString(Host()) +
                     ";\ndefine('WP_INSTALLING', !is_file(" +
                     PhpString(FRoot.filePath("installed")) + "));\nrequire " +
                     PhpString(BlogFolder() + "/wp-load.php") + ";\n" + Code;
    if (!WriteFile(FRoot.filePath("task.php"), script.toUtf8())) {
        FError = "writing a task script";
        return false;
    }
    ToolResult run = RunTool("php", {FRoot.filePath("task.php")}, 120000);
    // Output is filled before the exit code is checked, so the caller also sees what a failing
    // script printed.
    if (Output)
        *Output = run.Output;
    // Written after the constructor's wp_install run, this marker makes later scripts load the
    // blog normally.
    WriteFile(FRoot.filePath("installed"), "");
    if (run.ExitCode != 0) {
        FError = "PHP: " + run.Output + run.Errors;
        return false;
    }
    return true;
}

QStringList TWordPressSite::LogLinesNaming(const QString& Word) const {
    QFile debug(FRoot.filePath("debug.log"));
    // debug.log may not exist before the first notice, so a file that cannot be opened counts as
    // empty. The line break added next keeps its last line apart from the server log's first.
    QString text = debug.open(QIODevice::ReadOnly) ? QString::fromUtf8(debug.readAll()) : QString();
    text += "\n" + (FServer ? FServer->Log() : QString());
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (line.contains(Word, Qt::CaseInsensitive) && line.contains("PHP"))
            lines << line;
    return lines;
}
