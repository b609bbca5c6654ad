// The plug-in and the widget in a real WordPress: activated, showing the saved
// form on a page and in the sidebar, and posting through the back end.
#include "ExternalTools.h"
#include "OptinTestSupport.h"
#include "WordPressSite.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own output folder, stub
// service, blog and database, and plug-ins activated in one test are unknown to the next.
class OptinWordPress : public testing::Test {
  protected:
    OptinFolder Folder;
    StubService Stub;
    TWordPressSite Site;

    void SetUp() override {
        // This check comes first because the site's constructor cannot return a failure.
        // Site.Host() and Site.Url() go through a server that exists only once the blog was
        // copied. A failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(Site.Ready()) << Site.Error().toStdString();
        ASSERT_TRUE(Stub.Running());
        Folder.Write("tovik.ini", HostSettings("[Settings]\r\n", "ServiceHost", Stub.Host()));
    }

    // Saves the plug-in and the widget of one form and installs their folder in the
    // blog under the name Plugin (a second one beside the first is renamed so).
    void InstallPlugin(TOptinSettings S, const QString& Plugin = PluginFolder) {
        // Both kinds are finished with the same OutputPath, so the one copy below takes the
        // plug-in and the widget together. S is passed by value, which leaves the caller's
        // settings as they were.
        for (TOutputKind kind : {TOutputKind::WPPlugin, TOutputKind::WPWidget}) {
            S.SelectedOutput = kind;
            TFinishResult r = Folder.Finish(S);
            ASSERT_EQ(r.Messages.size(), 1);
            ASSERT_EQ(r.Messages[0].Type, mtInformation) << r.Messages[0].Text.toStdString();
        }
        // cp gives the copy the name Plugin only while no such folder exists; otherwise it would
        // put the source inside it. Two calls in one test therefore need two names.
        ToolResult copy = RunTool(
            "cp", {"-a", S.OutputPath + "/" + PluginFolder, Site.PluginsFolder() + "/" + Plugin});
        ASSERT_EQ(copy.ExitCode, 0) << copy.Errors.toStdString();
        // The stub's host goes into the installed copy, under the name the folder has there. The
        // file is closed when the function returns, before a page can ask for it.
        QFile ini(Site.PluginsFolder() + "/" + Plugin + "/zarvel.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(HostSettings("", "", Stub.Host()));
    }
};

TEST_F(OptinWordPress, PageAndSidebarShowTheSavedFormAndPostIt) {
    TOptinSettings s = Folder.Settings();
    s.Service = TService::AWeber;
    s.Domain = Site.Host();
    // Letters outside ASCII show whether the text survives the whole way from the settings through
    // the saved form to the page, where the body is searched for them again.
    s.Edit[4] = QString::fromUtf8("Grüße");
    InstallPlugin(s);
    QString out;
    // activate_plugin lives in an admin file that wp-load.php does not load. It returns null on
    // success and a WP_Error otherwise, so two activations that work print "NULLNULL".
    ASSERT_TRUE(Site.RunWithWordPress("require_once ABSPATH . 'wp-admin/includes/plugin.php';\n"
                                      "var_export(activate_plugin('zarvel/zarvelplug.php'));\n"
                                      "var_export(activate_plugin('zarvel/zarvel_widget.php'));\n",
                                      &out))
        << Site.LogLinesNaming("PHP").join('\n').toStdString();
    EXPECT_EQ(out, "NULLNULL");
    // The widget is placed by writing WordPress's options directly: key 2 in the first option is
    // the instance that 'zarvel_widget-2' names in the sidebar, so the two numbers must agree. The
    // script prints only the new page's ID, which becomes the page_id of the address below.
    ASSERT_TRUE(Site.RunWithWordPress(
        "update_option('widget_zarvel_widget', array(2 => array('title' => 'Newsletter', "
        "'form' => 'Form1'), '_multiwidget' => 1));\n"
        "update_option('sidebars_widgets', array('wp_inactive_widgets' => array(), "
        "'sidebar-1' => array('zarvel_widget-2'), 'array_version' => 3));\n"
        "echo wp_insert_post(array('post_type' => 'page', 'post_title' => 'Join', "
        "'post_status' => 'publish', 'post_content' => '[zarvel form=\"Form1\"]'));\n",
        &out))
        << Site.Error().toStdString();
    QString page = out.trimmed();

    TCheck home = CheckForm(Site.Url("/"), "prompt", "", "");
    EXPECT_EQ(home.Stages, 1); // the widget alone
    EXPECT_TRUE(home.Body.contains("Newsletter"));
    EXPECT_EQ(home.Dialogs, QStringList{s.MissingName});
    EXPECT_TRUE(home.StageHolds); // the theme's larger letters make the form taller

    TCheck joined =
        CheckForm(Site.Url("/?page_id=" + page), "silent", "Ann Lee", "ann@example.com", s.TextOk);
    EXPECT_EQ(joined.Stages, 2); // the shortcode and the widget
    EXPECT_TRUE(joined.Body.contains(QString::fromUtf8("Grüße")));
    EXPECT_EQ(joined.StageText, s.TextOk);
    EXPECT_TRUE(joined.Errors.isEmpty()) << joined.Errors.join('\n').toStdString();
    QList<TReceived> posts = Stub.Posts();
    // One post for both page views: the attempt with an empty name on the home page ended in the
    // MissingName dialog and never reached the stub.
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].Path, "/scripts/addlead.pl");
    EXPECT_EQ(posts[0].Fields.value("listname"), "newsletter");
    EXPECT_EQ(posts[0].Fields.value("email"), "ann@example.com");
    // Only lines that also contain "PHP" are returned, so plain requests for files in the zarvel
    // folder do not count, but notices and warnings do.
    EXPECT_EQ(Site.LogLinesNaming("zarvel"), QStringList());
}

TEST_F(OptinWordPress, TwoPluginsSideBySideEachShowTheirOwnForm) {
    TOptinSettings first = Folder.Settings();
    first.Service = TService::AWeber;
    first.Edit[4] = "First list";
    InstallPlugin(first);
    TOptinSettings second = Folder.Settings();
    // An output folder of its own keeps the first form's files out of the copy installed as
    // zarvel2.
    second.OutputPath = Folder.File("Second");
    second.Service = TService::GetResponse;
    second.FormName = "Form2";
    second.Edit[4] = "Second list";
    // The picture is named without a folder. The address expected below lies in zarvel2, the name
    // the plug-in is installed under, and a width above 0 shows that the picture really loaded.
    second.Waiting = "Contacting server...<img src='greenwait.gif' />";
    InstallPlugin(second, "zarvel2");
    QString out;
    // All four files are loaded in one PHP process, so a function or class declared by both
    // plug-ins would stop the script with a fatal error.
    ASSERT_TRUE(
        Site.RunWithWordPress("require_once ABSPATH . 'wp-admin/includes/plugin.php';\n"
                              "foreach (array('zarvel', 'zarvel2') as $folder) {\n"
                              "    var_export(activate_plugin($folder . '/zarvelplug.php'));\n"
                              "    var_export(activate_plugin($folder . '/zarvel_widget.php'));\n"
                              "}\n",
                              &out))
        << Site.Error().toStdString();
    EXPECT_EQ(out, "NULLNULLNULLNULL");
    // Each shortcode carries the name of its plug-in's folder. Form2 stands first on purpose,
    // since the checks below expect the first form to be the one that posts.
    ASSERT_TRUE(Site.RunWithWordPress(
        "echo wp_insert_post(array('post_type' => 'post', 'post_title' => 'Join', "
        "'post_status' => 'publish', "
        "'post_content' => '[zarvel2 form=\"Form2\"] [zarvel form=\"Form1\"]'));\n",
        &out))
        << Site.Error().toStdString();

    TCheck c = CheckForm(Site.Url("/?p=" + out.trimmed()), "silent", "Ann Lee", "ann@example.com",
                         second.TextOk);
    // The second plug-in's form came first and posted; the first one's stayed.
    EXPECT_EQ(c.Stages, 2);
    EXPECT_TRUE(c.Body.contains("First list"));
    EXPECT_EQ(c.StageText, second.TextOk);
    EXPECT_EQ(c.ProgressPicture, "/OptinBlog/wp-content/plugins/zarvel2/greenwait.gif");
    EXPECT_GT(c.ProgressWidth, 0);
    QList<TReceived> posts = Stub.Posts();
    ASSERT_EQ(posts.size(), 1);
    // The path tells the services apart: this one belongs to the second form's GetResponse, while
    // the AWeber form of the first test posts to /scripts/addlead.pl.
    EXPECT_EQ(posts[0].Path, "/cgi-bin/add.cgi");
    EXPECT_EQ(Site.LogLinesNaming("zarvel"), QStringList());
}

TEST_F(OptinWordPress, WidgetKeepsTheFormNameAsTyped) {
    InstallPlugin(Folder.Settings());
    // Activation is stored in the database, so the next call, a new PHP process, finds
    // Zarvel_Widget already loaded.
    ASSERT_TRUE(Site.RunWithWordPress("require_once ABSPATH . 'wp-admin/includes/plugin.php';\n"
                                      "activate_plugin('zarvel/zarvel_widget.php');\n"))
        << Site.Error().toStdString();
    QString out;
    ASSERT_TRUE(Site.RunWithWordPress(
        "$widget = new Zarvel_Widget(WP_PLUGIN_DIR . '/zarvel');\n"
        "echo json_encode($widget->update(array('title' => ' News ', 'form' => 'My  form%20'), "
        "array()));\n",
        &out))
        << Site.Error().toStdString();
    // The title is trimmed, but the form name must stay exact because it selects a saved form.
    // WordPress's sanitize_text_field, for example, would turn "My  form%20" into "My form".
    EXPECT_EQ(out, "{\"title\":\"News\",\"form\":\"My  form%20\"}");
}

// Name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ReaderCase {
    const char* Name;
    QString FormName; // URL-encoded, so that a NUL can be passed
    bool Shown;
};

class SavedFormReader : public testing::TestWithParam<ReaderCase> {};

// Runs zarvel.php alone on the PHP command line, with ABSPATH defined by hand and no blog, and
// asks it for one form name.
TEST_P(SavedFormReader, PrintsOnlyFormsOfItsFolder) {
    TempProgramFolder plugin;
    QDir().mkpath(plugin.File("zarvel/forms"));
    QFile::copy(SourceFile("programs/optin/files/templates/zarvel.php"),
                plugin.File("zarvel/zarvel.php"));
    // The ü is saved as the single byte FC, which is not valid UTF-8, yet the Saved case expects a
    // proper ü back.
    plugin.Write("zarvel/forms/Form1.frm", "<p>saved \xFC</p>\r\n");
    // Bait for names that leave zarvel/forms: "..%2Fsecret" decodes to "../secret", which would
    // lead to zarvel/secret.frm. Linked.frm has a harmless name and gives itself away only by its
    // target outside the folder.
    plugin.Write("zarvel/secret.frm", "secret");
    plugin.Write("secret.txt", "secret");
    QFile::link(plugin.File("secret.txt"), plugin.File("zarvel/forms/Linked.frm"));
    ToolResult r =
        RunTool("php", {"-r",
                        "define('ABSPATH', '/'); require $argv[1]; "
                        "echo zarvel_saved_form(dirname($argv[1]), rawurldecode($argv[2]));",
                        plugin.File("zarvel/zarvel.php"), GetParam().FormName});
    // A refused name is no error: PHP must end normally, print nothing and leave no warning.
    ASSERT_EQ(r.ExitCode, 0) << r.Errors.toStdString();
    EXPECT_EQ(r.Output, GetParam().Shown ? QString::fromUtf8("<p>saved ü</p>\r\n") : QString());
    EXPECT_TRUE(r.Errors.isEmpty()) << r.Errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, SavedFormReader,
                         testing::Values(ReaderCase{"Saved", "Form1", true},
                                         ReaderCase{"Missing", "Form2", false},
                                         ReaderCase{"Empty", "", false},
                                         ReaderCase{"ParentFolder", "..%2Fsecret", false},
                                         ReaderCase{"Subfolder", "..%5Csecret", false},
                                         ReaderCase{"DotDot", "..", false},
                                         ReaderCase{"Nul", "Form1%00", false},
                                         ReaderCase{"LinkLeavingTheFolder", "Linked", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
