/*
 * Checks the news protocol functions on plain values, with no server and no form. The tests follow
 * an exchange in order: the brand settings give a tier, the tier gives an address and the form
 * fields, and the reply is judged, split and decoded. Replies are put together from items joined
 * by Sep, with OK as the success word.
 */
#include "BrandSettings.h"
#include "QtPrinters.h"
#include "UNewsProtocol.h"

#include <gtest/gtest.h>

namespace {

const QString Sep(NewsSeparator);

// Gives each tier its own identifier and address, so a value taken from the wrong tier shows up.
// Only Type differs between the cases.
TBrandSettings AllTiers(const QString& Type) {
    TBrandSettings brand;
    brand.BranderType = Type;
    brand.MasterPublID = "m-id";
    brand.PlatinumPublID = "p-id";
    brand.GoldPublID = "g-id";
    brand.MasterNewsBaseURL = "http://m/";
    brand.PlatinumNewsBaseURL = "http://p/";
    brand.GoldNewsBaseURL = "http://g/";
    return brand;
}

struct TierCase {
    const char* Type;
    const char* Code;
    const char* PublID;
    const char* BaseURL;
};

void PrintTo(const TierCase& Case, std::ostream* Out) {
    // Handed on as a QString so that the overload for Qt strings prints it.
    PrintTo(QString::fromUtf8(Case.Type), Out);
}

class BrandTierTest : public ::testing::TestWithParam<TierCase> {};

TEST_P(BrandTierTest, MapsTheTypeExactly) {
    TNewsTier tier = BrandTier(AllTiers(GetParam().Type));
    EXPECT_EQ(tier.Code, GetParam().Code);
    EXPECT_EQ(tier.PublID, GetParam().PublID);
    EXPECT_EQ(tier.BaseURL, GetParam().BaseURL);
    // The code must lead back to the same address. With no tier the code is empty, and so is the
    // address.
    EXPECT_EQ(NewsBaseURL(AllTiers(GetParam().Type), tier.Code), GetParam().BaseURL);
}

// The type is compared with its case: "master" gives an empty tier although the identifiers and
// addresses of all three tiers are filled in.
INSTANTIATE_TEST_SUITE_P(Types, BrandTierTest,
                         ::testing::Values(TierCase{"Master", "BM", "m-id", "http://m/"},
                                           TierCase{"Platinum", "BP", "p-id", "http://p/"},
                                           TierCase{"Gold", "BG", "g-id", "http://g/"},
                                           TierCase{"Free", "", "", ""},
                                           TierCase{"master", "", "", ""},
                                           TierCase{"", "", "", ""}));

TEST(BrandTier, NeedsThePublisherIdentifier) {
    TBrandSettings brand = AllTiers("Gold");
    // Type and address are still those of Gold; the missing identifier alone is enough to give no
    // tier.
    brand.GoldPublID.clear();
    EXPECT_TRUE(BrandTier(brand).Code.isEmpty());
}

TEST(NewsScriptURL, JoinsWithOneSlash) {
    EXPECT_EQ(NewsScriptURL("http://h/news/", "getlastnews.php"), "http://h/news/getlastnews.php");
    EXPECT_EQ(NewsScriptURL("http://h/news", "getlastnews.php"), "http://h/news/getlastnews.php");
    // An empty base still gets its slash, which leaves a path without a host.
    EXPECT_EQ(NewsScriptURL("", "getnewsdetails.php"), "/getnewsdetails.php");
}

struct FailureCase {
    const char* Reply;
    // INVALIDNEWS has a message only when a body was asked for; for a list it gives an empty text.
    bool BodyRequest;
    const char* Message;
};

void PrintTo(const FailureCase& Case, std::ostream* Out) {
    PrintTo(QString::fromUtf8(Case.Reply), Out);
    *Out << (Case.BodyRequest ? " to a body request" : " to a list request");
}

class NewsFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(NewsFailureTest, ShowsTheWordsMessage) {
    EXPECT_EQ(NewsFailureMessage(GetParam().Reply, GetParam().BodyRequest), GetParam().Message);
}

// Blanks and control characters around the word are ignored, but the word must be the whole reply
// and in capitals. "ERROR: INVALIDUSER" and "invaliduser" therefore give no message, like any
// unknown text.
INSTANTIATE_TEST_SUITE_P(
    Words, NewsFailureTest,
    ::testing::Values(
        FailureCase{"", false,
                    "There is a trouble accessing the news site. Contact your provider."},
        FailureCase{"CONNECTIONFAIL", false,
                    "There is a trouble in the settings file on the news site."},
        FailureCase{"INVALIDUSER  \r\n", false,
                    "There is a trouble with the Publisher Id. Contact your provider."},
        FailureCase{"\tINVALIDPRODUCT", false,
                    "There is a trouble with the product validation. Contact your provider."},
        FailureCase{"INVALIDNEWS", true,
                    "There is a trouble with this news. Contact your provider."},
        FailureCase{"INVALIDNEWS", false, ""}, FailureCase{"ERROR: INVALIDUSER", false, ""},
        FailureCase{"invaliduser", false, ""}, FailureCase{"garbage", true, ""}));

TEST(NewsReply, OkAnywhereIsSuccess) {
    EXPECT_TRUE(NewsReplyOk("OK"));
    // OK is searched for inside the reply, so BOOKS counts as success; the search minds the case.
    EXPECT_TRUE(NewsReplyOk("BOOKS"));
    EXPECT_FALSE(NewsReplyOk("ok"));
    EXPECT_FALSE(NewsReplyOk("INVALIDUSER"));
}

TEST(NewsReply, TrimsBlanksAndControlsOnly) {
    EXPECT_EQ(TrimReply(QString("\x01 OK \x1F\r\n")), "OK");
    // A no-break space, U+00A0, is not among the trimmed characters and stays.
    EXPECT_EQ(TrimReply(QString::fromUtf8("\u00A0OK")), QString::fromUtf8("\u00A0OK"));
    EXPECT_EQ(TrimReply("  "), "");
}

TEST(NewsReply, ListKeepsItemsInOrder) {
    QStringList list{"kept"};
    // Items are added behind what the list already holds. The OK item and the empty one between
    // two separators are dropped, and the rest keep the order of the reply.
    ParseNewsList("OK" + Sep + "3^Third^2024" + Sep + Sep + "1^First^2023" + Sep, list);
    EXPECT_EQ(list, QStringList({"kept", "3^Third^2024", "1^First^2023"}));
    QStringList empty;
    ParseNewsList("OK", empty);
    EXPECT_TRUE(empty.isEmpty());
    // Only an item that is exactly OK is left out. This one merely ends with it, so it stays
    // whole.
    ParseNewsList("no separators here OK", empty);
    EXPECT_EQ(empty, QStringList({"no separators here OK"}));
}

struct LastCodeCase {
    QString Reply;
    const char* Code;
    const char* Title;
};

void PrintTo(const LastCodeCase& Case, std::ostream* Out) {
    PrintTo(Case.Reply, Out);
}

class LastCodeTest : public ::testing::TestWithParam<LastCodeCase> {};

TEST_P(LastCodeTest, ReadsCodeAndTitle) {
    // Both start with a text so that a reply without news is seen to clear them, not just leave
    // them alone.
    QString code = "old", title = "old";
    ParseLastNewsCode(GetParam().Reply, code, title);
    EXPECT_EQ(code, GetParam().Code);
    EXPECT_EQ(title, GetParam().Title);
}

// The first item is taken and split at ^. "12" without a ^ gives the code 12 and an empty title.
// The code is not checked for being a number here: "abc" is passed on as it is.
INSTANTIATE_TEST_SUITE_P(
    Replies, LastCodeTest,
    ::testing::Values(LastCodeCase{"OK", "", ""}, LastCodeCase{Sep + "OK", "", ""},
                      LastCodeCase{"12^Big news" + Sep + "OK", "12", "Big news"},
                      LastCodeCase{"12" + Sep + "OK", "12", ""},
                      LastCodeCase{"abc^T" + Sep + "OK", "abc", "T"}));

TEST(NewsReply, BodyDecodesEscapes) {
    // A $ and two hex digits stand for one character: $3C is < and $3E is >.
    EXPECT_EQ(ParseNewsBody("$3Cb$3Ehi$3C/b$3E" + Sep + "OK"), "<b>hi</b>");
    // ZZ are not hex digits. One bad escape empties the whole body, including the readable text
    // after it.
    EXPECT_EQ(ParseNewsBody("$ZZ broken" + Sep + "OK"), "");
}

TEST(NewsReply, CodesAreSigned32BitNumbers) {
    EXPECT_EQ(NewsCodeValue("42"), 42);
    EXPECT_EQ(NewsCodeValue("-3"), -3);
    EXPECT_EQ(NewsCodeValue(""), 0);
    EXPECT_EQ(NewsCodeValue("12a"), 0);
    // This is 2 to the power of 32, too large for a signed 32-bit number, so it gives 0 just like
    // text that is no number.
    EXPECT_EQ(NewsCodeValue("4294967296"), 0);
}

TEST(NewsRequestFields, FollowTheProtocolOrder) {
    TNewsRequest request{"pub", "prod", "BG", NewsTarget};
    // The comparison covers the order as well as the values. The last field is sent although its
    // value is empty.
    TFormFields list{{"memusername", "pub"},   {"prodcode", "prod"}, {"prodtype", "BG"},
                     {"conttype", "lastcode"}, {"newstarget", "UA"}, {"something", ""}};
    EXPECT_EQ(NewsListFields(request, "lastcode"), list);
    // The same fields as for a list, except that newsid takes the place of conttype.
    TFormFields details{{"memusername", "pub"}, {"prodcode", "prod"}, {"prodtype", "BG"},
                        {"newsid", "7"},        {"newstarget", "UA"}, {"something", ""}};
    EXPECT_EQ(NewsDetailsFields(request, "7"), details);
}

} // namespace
