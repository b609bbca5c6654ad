/*
 * Checks the test servers themselves against real processes: SQL through the MariaDB server,
 * scripts through PHP's, and how both behave when a statement fails, a server goes or a port is
 * taken. Each test makes its own servers and asserts Running() first, so that a failed start shows
 * the server's error. Inner blocks end a server's life early where the test looks at what remains
 * afterwards.
 */
#include "EventWait.h"
#include "HttpsFront.h"
#include "MariaDbServer.h"
#include "PhpServer.h"
#include "TempProgramFolder.h"
#include "platform/HttpClient.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Text comes back even when the request failed, so a caller that cares about failure must pass Ok.
QString Fetch(const QString& Url, bool* Ok = nullptr) {
    THttpClient client;
    QString text;
    const bool ok = client.Get(Url, text);
    if (Ok)
        *Ok = ok;
    return text;
}

TEST(MariaDbServerTest, RunsSqlInTheDatabaseMadeForTheTest) {
    TMariaDbServer server("shop");
    ASSERT_TRUE(server.Running()) << server.Error().toStdString();
    // Replies carry no column header, and each row ends with a newline.
    EXPECT_EQ(server.Query("SELECT DATABASE()"), "shop\n");
    // The name mixes a single quote, double quotes and a backslash, so it survives only if
    // SqlString escapes for SQL correctly.
    ASSERT_TRUE(server.RunSql("CREATE TABLE t (id INT, name TEXT);"
                              "INSERT INTO t VALUES (1, " +
                              TMariaDbServer::SqlString("it's a \\ \"test\"") + "), (2, 'b');"));
    EXPECT_EQ(server.Query("SELECT id, name FROM t ORDER BY id"),
              "1\tit's a \\\\ \"test\"\n2\tb\n"); // the client's batch mode escapes backslashes
}

TEST(MariaDbServerTest, ReportsAFailedStatement) {
    TMariaDbServer server;
    ASSERT_TRUE(server.Running()) << server.Error().toStdString();
    // The keyword is misspelt on purpose, so that the server rejects the statement.
    EXPECT_FALSE(server.RunSql("SELEC 1"));
    EXPECT_TRUE(server.SqlError().contains("SQL syntax"));
}

TEST(MariaDbServerTest, LoadsASchemaFileAndKeepsServersApart) {
    TempProgramFolder folder;
    folder.Write("schema.sql", "CREATE TABLE a (x INT);\nCREATE TABLE b (y INT);\n");
    TMariaDbServer first;
    TMariaDbServer second;
    ASSERT_TRUE(first.Running() && second.Running())
        << first.Error().toStdString() << second.Error().toStdString();
    ASSERT_TRUE(first.LoadSchema(folder.File("schema.sql")));
    EXPECT_EQ(first.Query("SHOW TABLES"), "a\nb\n");
    // The second server runs at the same time and must not see the tables just loaded into the
    // first.
    EXPECT_EQ(second.Query("SHOW TABLES"), "");
    EXPECT_FALSE(first.LoadSchema(folder.File("missing.sql")));
}

TEST(PhpServerTest, ServesTheDocumentRootUntilItGoes) {
    TempProgramFolder root;
    root.Write("hello.php", "<?php echo 'Hello ', $_GET['who'];");
    quint16 port = 0;
    {
        TPhpServer server(root.Path());
        ASSERT_TRUE(server.Running()) << server.Error().toStdString();
        // Kept outside the block, because the port is probed after the server object has gone.
        port = server.Port();
        bool ok = false;
        EXPECT_EQ(Fetch(server.Url("/hello.php?who=you"), &ok), "Hello you");
        EXPECT_TRUE(ok);
        // This overwrites ok: a script that does not exist must count as a failed request.
        Fetch(server.Url("/missing.php"), &ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(server.Log().contains("/hello.php"));
    }
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(probe.waitForConnected(1000));
}

TEST(PhpServerTest, RouterScriptSeesEveryRequest) {
    TempProgramFolder root;
    root.Write("router.php", "<?php echo 'routed ', $_SERVER['REQUEST_URI'];");
    TPhpServer server(root.Path(), root.File("router.php"));
    ASSERT_TRUE(server.Running()) << server.Error().toStdString();
    // The path names no file in the root, so the reply can only come from the router.
    EXPECT_EQ(Fetch(server.Url("/any/where")), "routed /any/where");
}

TEST(PhpServerTest, ReachesTheTestDatabaseAsItsUser) {
    TMariaDbServer database("shop");
    ASSERT_TRUE(database.Running()) << database.Error().toStdString();
    // Both kinds of quote, a dollar sign and a backslash test the quoting in CreateUser. The
    // script gets the password as a form field, so PHP source never has to escape it.
    const QString password = "it's \"$x\" \\";
    ASSERT_TRUE(database.CreateUser("clerk", password)) << database.SqlError().toStdString();
    TempProgramFolder root;
    root.Write("db.php", "<?php $db = new mysqli('localhost', 'clerk', $_POST['p'], 'shop');\n"
                         "echo $db->query('SELECT CURRENT_USER()')->fetch_row()[0];");
    // The script names neither port nor socket, so the way to this database must come from these
    // settings.
    TPhpServer server(root.Path(), QString(), database.PhpIniSettings());
    ASSERT_TRUE(server.Running()) << server.Error().toStdString();
    THttpClient client;
    QString reply;
    ASSERT_TRUE(client.Post(server.Url("/db.php"), {{"p", password}}, reply))
        << server.Log().toStdString();
    EXPECT_EQ(reply, "clerk@localhost");
}

// One request waits for the next: only workers side by side answer both.
TEST(PhpServerTest, WorkersAnswerSideBySideAndGoWithTheServer) {
    TempProgramFolder root;
    // Polls for the file "go" up to 600 times at 50 ms, about 30 seconds, then prints its process
    // id either way. PHP does not cache that a file is missing, so the loop notices it once go.php
    // makes it.
    root.Write("wait.php",
               "<?php for ($i = 0; $i < 600 && !file_exists('go'); ++$i) usleep(50000);\n"
               "echo getmypid();");
    root.Write("go.php", "<?php touch('go'); echo 'gone';");
    pid_t worker = 0;
    {
        TPhpServer server(root.Path(), QString(), {}, 2);
        ASSERT_TRUE(server.Running()) << server.Error().toStdString();
        QNetworkAccessManager browser;
        QNetworkReply* waiting = browser.get(QNetworkRequest(QUrl(server.Url("/wait.php"))));
        // The log shows that a connection was accepted before the second request is sent, so the
        // first is already taking up a worker.
        ASSERT_TRUE(WaitFor([&] { return server.Log().contains("Accepted"); }, 20000));
        EXPECT_EQ(Fetch(server.Url("/go.php")), "gone");
        ASSERT_TRUE(WaitFor([&] { return waiting->isFinished(); }, 30000));
        // A reply that is no number gives 0, which must not reach kill: there 0 means the test's
        // own process group.
        worker = waiting->readAll().toInt();
        ASSERT_GT(worker, 0);
    }
    // Signal 0 delivers nothing and only asks whether the process exists. The worker is not the
    // test's direct child, so its end may show a little later, hence the polling.
    EXPECT_TRUE(WaitFor([&] { return ::kill(worker, 0) != 0; }, 20000)) << "a worker outlived it";
}

// Another test's server can take the port between the probe and the start:
// that server answering there must not pass for this one.
template <typename Server> class PortTakenTest : public ::testing::Test {};

struct TPhpOn {
    // Declared before Server, so the folder exists when the server starts and is removed after it
    // stopped.
    TempProgramFolder Root;
    TPhpServer Server;
    explicit TPhpOn(quint16 Port) : Server(Root.Path(), QString(), {}, 0, Port) {}
};

struct TFrontOn {
    THttpsFront Server;
    explicit TFrontOn(quint16 Port) : Server(1, Port) {}
};

using ServersOnATakenPort = ::testing::Types<TPhpOn, TFrontOn>;
// Runs the test below once for each type; each needs a constructor taking a port and a member
// named Server.
TYPED_TEST_SUITE(PortTakenTest, ServersOnATakenPort);

TYPED_TEST(PortTakenTest, IsReportedAsNotStarted) {
    QTcpServer other;
    // Port 0 lets the system choose; the socket listens until the test ends, so the port stays
    // taken throughout.
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    TypeParam started(other.serverPort());
    EXPECT_FALSE(started.Server.Running());
    // In TServerProcess's errors "stopped" means that the process ended by itself, while a timeout
    // reads "did not answer".
    EXPECT_TRUE(started.Server.Error().contains("stopped")) << started.Server.Error().toStdString();
}

} // namespace
