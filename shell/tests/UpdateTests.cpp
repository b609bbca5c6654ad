#include "TempProgramFolder.h"
#include "UUpdate.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct VersionCase {
    const char* Published;
    const char* Running;
    bool Newer;
};

void PrintTo(const VersionCase& Case, std::ostream* Out) {
    *Out << Case.Published << " against " << Case.Running;
}

class VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTest, ComparesAsDecimalNumbers) {
    EXPECT_EQ(IsNewerVersion(GetParam().Published, GetParam().Running), GetParam().Newer);
}

TEST_P(VersionTest, SameUnderACommaLocale) {
    QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(IsNewerVersion(GetParam().Published, GetParam().Running), GetParam().Newer);
    QLocale::setDefault(saved);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionTest,
    ::testing::Values(VersionCase{"2.01", "2.0", true}, VersionCase{"2.0", "2.01", false},
                      VersionCase{"2.2", "2.2", false}, VersionCase{"2.10", "2.1", false},
                      VersionCase{"2,01", "2.0", false}, VersionCase{"2,01", "0", false},
                      VersionCase{"", "2.0", false}, VersionCase{"nan", "2.0", false},
                      VersionCase{"inf", "2.0", false}, VersionCase{"3", "2.01", true}));

TEST(VersionValue, ReadsOnlyDotDecimals) {
    EXPECT_DOUBLE_EQ(VersionValue("2.01"), 2.01);
    EXPECT_DOUBLE_EQ(VersionValue("2,01"), 0.0);
    EXPECT_DOUBLE_EQ(VersionValue("1,000"), 0.0);
    EXPECT_DOUBLE_EQ(VersionValue("v2"), 0.0);
}

TEST(UpdateBaseURL, IsASettingWithTheProgramsFolder) {
    TempProgramFolder folder;
    EXPECT_EQ(ReadUpdateBaseURL("simvo"), UpdateSiteDefault + "/liveupdate/simvo_tovik/");
    folder.Write("tovik.ini", "[Settings]\r\nUpdateBaseURL=http://127.0.0.1:9/up\r\n");
    EXPECT_EQ(ReadUpdateBaseURL("simvo"), "http://127.0.0.1:9/up/");
}

TEST(PublishedVersion, ReadsTheApplicationSection) {
    TempProgramFolder folder;
    folder.Write("a.inf", "[APPLICATION]\r\nName=Copy Tovik\r\nVersion=2.01\r\n");
    EXPECT_EQ(PublishedVersion(folder.File("a.inf")), "2.01");
    folder.Write("b.inf", "\x89PNG\x00\xFF garbage \r\n=\r\n[[[\r\n");
    EXPECT_EQ(PublishedVersion(folder.File("b.inf")), "");
    EXPECT_EQ(PublishedVersion(folder.File("missing.inf")), "");
}

TEST(UpdaterArguments, AreExactlyThree) {
    EXPECT_EQ(UpdaterArguments("http://u/x y/", "2.0"), QStringList({"http://u/x y/", "2.0", "A"}));
}

} // namespace
