/*
 * Checks ApplyFormat, ExtractEmailAddresses and the template lookups by comparing whole output
 * strings. The tables use Marks, under which a link comes out as <link|link> and an address as
 * <m:address|address>, so a misplaced piece shows at once. The shipped templates are copied into a
 * temporary program folder, from which TFormats loads them. Further tests set the address search
 * against Python's regular expressions, the html output against tidy, and the running time against
 * the text length.
 */
#include "UFormatter.h"

#include "ExternalTools.h"
#include "LinearGrowth.h"
#include "QtPrinters.h"
#include "TempProgramFolder.h"
#include "UForums.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Short template texts that show where each piece went.
const TFormat Marks{"marks", "<", "|", ">", "m:"};

struct FormatCase {
    const char* Name;
    QString Text;
    QString Formatted;
};

// googletest finds this overload by argument-dependent lookup; without it a failing row would be
// printed as raw bytes.
void PrintTo(const FormatCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// One table for the links and one for the addresses.
class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WritesEachLinkAndAddressWithTheTemplateOnce) {
    EXPECT_EQ(ApplyFormat(GetParam().Text, &Marks), GetParam().Formatted);
}

INSTANTIATE_TEST_SUITE_P(
    LinkPass, FormatTest,
    ::testing::Values(
        FormatCase{"NoLink", "just words, and more", "just words, and more"},
        FormatCase{"EndsAtABlank", "see http://a.example/x now",
                   "see <http://a.example/x|http://a.example/x> now"},
        FormatCase{"RunsToTheEnd", "at http://a.example", "at <http://a.example|http://a.example>"},
        FormatCase{"CommaBelongsWhenABlankFollowsLater", "http://a.example,b c",
                   "<http://a.example,b|http://a.example,b> c"},
        FormatCase{"CommaEndsWithoutLaterBlank", "x http://a.example,b",
                   "x <http://a.example|http://a.example>,b"},
        FormatCase{"CommasSeparateLinksWithoutBlanks", "http://a.example,http://b.example",
                   "<http://a.example|http://a.example>,<http://b.example|http://b.example>"},
        FormatCase{"AnyLetterCase", "HTTP://A.example/P q",
                   "<HTTP://A.example/P|HTTP://A.example/P> q"},
        FormatCase{"OtherSchemesStay", "https://a.example/ ftp://b.example/",
                   "https://a.example/ ftp://b.example/"},
        FormatCase{"InnerLineBreaksStayInTheLink", "http://a.example\r\nnext line",
                   "<http://a.example\r\nnext|http://a.example\r\nnext> line"},
        FormatCase{"TrimmedBreaksStayInTheText", "http://a.example\r\n\r\n end",
                   "<http://a.example|http://a.example>\r\n\r\n end"},
        FormatCase{"SameLinkTwice", "http://a.example http://a.example",
                   "<http://a.example|http://a.example> <http://a.example|http://a.example>"},
        FormatCase{
            "LinkInsideALongerLink", "http://a.example http://a.example/more",
            "<http://a.example|http://a.example> <http://a.example/more|http://a.example/more>"},
        FormatCase{"BareScheme", "http:// x", "<http://|http://> x"}));

INSTANTIATE_TEST_SUITE_P(
    EmailPass, FormatTest,
    ::testing::Values(
        FormatCase{"One", "write a@b.example.", "write <m:a@b.example|a@b.example>."},
        FormatCase{"TwoDifferent", "a@b.example c@d.example",
                   "<m:a@b.example|a@b.example> <m:c@d.example|c@d.example>"},
        FormatCase{"SameTwice", "a@b.example,a@b.example",
                   "<m:a@b.example|a@b.example>,<m:a@b.example|a@b.example>"},
        FormatCase{"InsideALongerAddress", "b@c.example ab@c.example b@c.example.org",
                   "<m:b@c.example|b@c.example> <m:ab@c.example|ab@c.example> "
                   "<m:b@c.example.org|b@c.example.org>"},
        FormatCase{"InsideALinkStaysPartOfIt", "http://a.example/?to=b@c.example b@c.example",
                   "<http://a.example/?to=b@c.example|http://a.example/?to=b@c.example> "
                   "<m:b@c.example|b@c.example>"},
        FormatCase{"NeedsADottedDomain", "a@b and a@.b and @b.c", "a@b and a@.b and @b.c"},
        FormatCase{"EndsBeforeAStrayDot", "a@b.example.. x", "<m:a@b.example|a@b.example>.. x"},
        FormatCase{"RightBeforeALink",
                   "a@b.example"
                   "http://c.example",
                   "<m:a@b.example|a@b.example><http://c.example|http://c.example>"},
        FormatCase{"NonAsciiIsNoAddressCharacter", QString::fromUtf8("\u00e9a@b.example"),
                   QString::fromUtf8("\u00e9<m:a@b.example|a@b.example>")},
        FormatCase{"LoneSurrogateStopsNoSearch",
                   "a@b.example " + QString(QChar(0xD800)) + "c@d.example",
                   "<m:a@b.example|a@b.example> " + QString(QChar(0xD800)) +
                       "<m:c@d.example|c@d.example>"}));

TEST(ApplyFormat, PlainTextComesBackUnchanged) {
    const QString text = "http://a.example a@b.example\r\n";
    EXPECT_EQ(ApplyFormat(text, nullptr), text);
}

// An empty template is still a template, unlike null: link and address are each written twice, as
// target and as shown text, with nothing around them.
TEST(ApplyFormat, EmptyTemplateWritesEachLinkTwice) {
    const TFormat empty;
    EXPECT_EQ(ApplyFormat("http://a.example a@b.example", &empty),
              "http://a.examplehttp://a.example a@b.examplea@b.example");
}

// The copy must come before LoadAll, which reads the file from the temporary program folder and
// gives an empty list when there is none.
std::unique_ptr<TFormats> LoadShippedFormats(const TempProgramFolder& Folder) {
    QFile::copy(SourceFile("programs/forum/files/Formats.dat"), Folder.File("Formats.dat"));
    auto formats = std::make_unique<TFormats>();
    formats->LoadAll();
    return formats;
}

struct ShippedCase {
    const char* Format;
    QString Formatted;
};

void PrintTo(const ShippedCase& Case, std::ostream* Out) {
    *Out << Case.Format;
}

class ShippedFormatTest : public ::testing::TestWithParam<ShippedCase> {
  protected:
    void SetUp() override { Formats = LoadShippedFormats(Folder); }
    TempProgramFolder Folder;
    std::unique_ptr<TFormats> Formats;
};

TEST_P(ShippedFormatTest, WritesLinksInTheForumsMarkup) {
    // Entries count from 1 because 0 stands for no template. ubb is the second name, so indexOf
    // gives 1 and the entry is 2. An unknown name gives -1 and so entry 0, whose index -1 stops
    // the test below.
    const int entry = int(TemplateNames(*Formats).indexOf(GetParam().Format)) + 1;
    const int index = TemplateIndex(*Formats, entry);
    ASSERT_GE(index, 0);
    EXPECT_EQ(ApplyFormat("see http://a.example/ or a@b.example", Formats->Objects(index)),
              GetParam().Formatted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShippedFormatTest,
    ::testing::Values(ShippedCase{"html",
                                  "see <a href=\"http://a.example/\">http://a.example/</a> or "
                                  "<a href=\"mailto:a@b.example\">a@b.example</a>"},
                      ShippedCase{"ubb", "see [url=http://a.example/]http://a.example/[/url] or "
                                         "[url=mailto:a@b.example]a@b.example[/url]"},
                      ShippedCase{"ezboard",
                                  "see [url=\"http://a.example/\"]http://a.example/[/url] or "
                                  "[url=\"mailto:a@b.example\"]a@b.example[/url]"}));

TEST(TemplateIndex, CountsOnlyNamedTemplates) {
    TempProgramFolder folder;
    // The first line is skipped as a header. The record with the empty name takes position 1 in
    // the list but has no entry, so entry 2 is "mine" at index 2.
    folder.Write("Formats.dat", "h\r\nhtml^<^|^>^^\r\n^a^b^c^d^\r\nmine^[^|^]^^\r\n");
    TFormats formats;
    formats.LoadAll();
    EXPECT_EQ(TemplateNames(formats), QStringList({"html", "mine"}));
    EXPECT_EQ(TemplateIndex(formats, 0), -1);
    EXPECT_EQ(TemplateIndex(formats, 1), 0);
    EXPECT_EQ(TemplateIndex(formats, 2), 2);
}

// Addresses holds the matches in text order, each followed by CR LF, the last one included.
struct ExtractCase {
    const char* Name;
    QString Text;
    QString Addresses;
};

void PrintTo(const ExtractCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ExtractTest : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractTest, ListsEveryMatchInOrder) {
    EXPECT_EQ(ExtractEmailAddresses(GetParam().Text), GetParam().Addresses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractTest,
    ::testing::Values(ExtractCase{"None", "no address here", ""},
                      ExtractCase{"Repeated", "x@y.z x@y.z", "x@y.z\r\nx@y.z\r\n"},
                      ExtractCase{"AllClasses", "_a.b-9@c_d-1.e-f.g_h", "_a.b-9@c_d-1.e-f.g_h\r\n"},
                      ExtractCase{"Adjacent", "a@b.c@d.e", "a@b.c\r\n"},
                      ExtractCase{"SecondAfterDoubleDot", "a@b.c..x@y.z", "a@b.c\r\n..x@y.z\r\n"},
                      ExtractCase{"LongRunWithoutAt", QString(5000, 'a') + " b@c.d", "b@c.d\r\n"},
                      ExtractCase{"BeforeALoneSurrogate", "a@b.c" + QString(QChar(0xDC00)),
                                  "a@b.c\r\n"}));

// A corpus of short texts dense in address characters (and without links), checked
// against Python's own regular-expression engine with the same pattern: the list of
// matches, and the text with each match written with the template.
QString RandomCorpus() {
    // Repeated characters are drawn more often, which makes addresses and near misses common. The
    // last two are a letter and a digit outside ASCII, which must not count as address characters.
    const QString alphabet = QString::fromUtf8("aabbc9Z_-...@@  \r\n,:/\u00e9\u0663");
    QRandomGenerator random(20261231);
    QString corpus;
    for (int line = 0; line < 5000; ++line) {
        const int length = random.bounded(1, 40);
        for (int i = 0; i < length; ++i)
            corpus += alphabet[random.bounded(int(alphabet.size()))];
        // This separator is not in the alphabet, so splitting at it gives back the texts, plus one
        // empty piece after the last.
        corpus += '\x1e';
    }
    return corpus;
}

TEST(EmailAddresses, AgreeWithAnotherRegexEngine) {
    QTemporaryDir dir;
    const QString corpus = RandomCorpus();
    QFile file(dir.filePath("corpus.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(corpus.toUtf8());
    file.close();
    // newline='' keeps Python from turning CR LF and lone CR into LF while reading, and re.ASCII
    // keeps \d from matching digits outside ASCII. For each text the script writes two pieces, the
    // list of matches and the formatted text, each ended by the separator.
    const QString script =
        "import re,sys\n"
        "p=re.compile(r'[_a-zA-Z\\d\\-\\.]+@[_a-zA-Z\\d\\-]+(\\.[_a-zA-Z\\d\\-]+)+',re.ASCII)\n"
        "text=open(sys.argv[1],encoding='utf-8',newline='').read()\n"
        "for t in text.split('\\x1e'):\n"
        "  sys.stdout.write(''.join(m.group(0)+'\\r\\n' for m in p.finditer(t))+'\\x1e')\n"
        "  sys.stdout.write(p.sub(lambda m:'<m:'+m.group(0)+'|'+m.group(0)+'>',t)+'\\x1e')\n";
    const ToolResult python = RunTool("python3", {"-c", script, file.fileName()});
    ASSERT_TRUE(python.Started);
    ASSERT_EQ(python.ExitCode, 0) << python.Errors.toStdString();

    QString ours;
    // Builds the same sequence as the script: pieces 6 and 7 on both sides come from text 3.
    for (const QString& text : corpus.split('\x1e'))
        ours += ExtractEmailAddresses(text) + '\x1e' + ApplyFormat(text, &Marks) + '\x1e';
    const QStringList theirs = python.Output.split('\x1e');
    const QStringList mine = ours.split('\x1e');
    ASSERT_EQ(mine.size(), theirs.size());
    const QStringList texts = corpus.split('\x1e');
    int found = 0;
    for (qsizetype i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i], theirs[i]) << "text: " << texts[i / 2].toStdString();
        found += int(mine[i].count("\r\n"));
    }
    EXPECT_GT(found, 100) << "the corpus should hold many addresses";
}

struct GrowthCase {
    const char* Name;
    QString Piece; // repeated to the size
};

void PrintTo(const GrowthCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class FormatGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(FormatGrowthTest, TimeGrowsLinearlyWithTheText) {
    EXPECT_TRUE(GrowsLinearly([](int Times) {
        const QString& piece = GetParam().Piece;
        const QString text = piece.repeated(Times * 16384 / piece.size());
        // The text is captured by value because the returned function runs after this one has
        // ended.
        return [text] { ApplyFormat(text, &Marks); };
    }));
}

// CommasAfterALink holds no space at all, so looking for a later space anew at each comma would
// scan the rest of the text each time and make the cost quadratic.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FormatGrowthTest,
    ::testing::Values(
        GrowthCase{"ProseWithLinks", "Read http://site.example/p?id=7 or write to u@m.example\r\n"},
        GrowthCase{"ProseWithoutLinks", "Read site.example/p?id=7 or write to u@m.example\r\n"},
        GrowthCase{"OneAddressRepeated", "user@mail.example "},
        GrowthCase{"AtSignsWithoutAddresses", "user@mail @ "},
        GrowthCase{"CommasAfterALink", "http://a.example,"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Nested or broken anchors are what tidy warns about.
TEST(HtmlFormat, GivesBalancedLinksThatTidyAccepts) {
    TempProgramFolder folder;
    const std::unique_ptr<TFormats> formats = LoadShippedFormats(folder);
    const QString message = "Mail a@b.example or a@b.example, ba@b.example and a@b.example.org; "
                            "see http://a.example/?to=a@b.example then http://a.example/ "
                            "http://a.example/more HTTP://A.example,a@b.example";
    const QString body = ApplyFormat(message, formats->Objects(TemplateIndex(*formats, 1)));
    const QString page = folder.File("post.html");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // tidy also warns about a missing doctype or title and then exits with 1, so the body is
    // wrapped in a whole page.
    file.write(("<!DOCTYPE html>\n<html><head><title>post</title></head><body><p>" + body +
                "</p></body></html>\n")
                   .toUtf8());
    file.close();
    const ToolResult tidy = RunTool("tidy", {"-q", "-e", page});
    ASSERT_TRUE(tidy.Started);
    EXPECT_EQ(tidy.ExitCode, 0) << tidy.Errors.toStdString() << body.toStdString();
    EXPECT_EQ(body.count("<a "), 9);
    EXPECT_EQ(body.count("</a>"), 9);
}

} // namespace
