#include "BrandFixture.h"
#include "BrandSettings.h"
#include "QtPrinters.h"
#include "TempProgramFolder.h"
#include "UUtils.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BrandFileTest : public ::testing::Test {
  protected:
    TBrandFile Read() const {
        QString text;
        EXPECT_TRUE(ReadBrandText(Folder.Path(), text));
        return ParseBrandText(text);
    }

    TempProgramFolder Folder;
};

TEST_F(BrandFileTest, ReadsEveryFieldInFileOrder) {
    WriteBrandFile(Folder, FullBrandLines());
    TBrandFile file = Read();
    const TBrandSettings& v = file.Values;
    EXPECT_EQ(v.ApplicationName, "Super Seller");
    EXPECT_EQ(v.BranderCode, "SS-01");
    EXPECT_EQ(v.BranderType, "Gold");
    EXPECT_EQ(v.AffiliateURL, "http://aff.example/?id=joe");
    EXPECT_EQ(v.AffiliateTYPE, "cb");
    EXPECT_EQ(v.GoldNewsBaseURL, "http://g.example/news/");
    EXPECT_EQ(v.GoldPublID, "G1");
    EXPECT_EQ(file.MakeMoneyButton, "Earn Now");
    EXPECT_EQ(v.AppHelpURL, "http://help.example/");
    EXPECT_EQ(v.CopyrightCompany, "Seller Ltd");
    EXPECT_EQ(v.AboutText, "First line\r\nSecond line");
    EXPECT_EQ(file.WelcomeList, QStringList{"<p>Hello</p>"});
    EXPECT_EQ(file.BannerList, QStringList{"top.gif^http://banner.example/"});
    EXPECT_EQ(file.LinkList,
              QStringList({"Home^http://home.example/", "Shop^http://shop.example/"}));
    EXPECT_EQ(Folder.Entries(), QStringList{BrandFileName});
}

TEST_F(BrandFileTest, FieldOutOfOrderReadsEmpty) {
    WriteBrandFile(Folder,
                   {TagField("BranderType", "Master"), TagField("BranderCode", "C"),
                    TagField("MasterNewsBaseURL", "http://m/"), TagField("MasterPublID", "M1")});
    TBrandFile file = Read();
    EXPECT_EQ(file.Values.BranderCode, "C");
    EXPECT_EQ(file.Values.BranderType, "");
    EXPECT_FALSE(NewsButtonWanted(file.Values));
}

TEST_F(BrandFileTest, FamiliesStopAtTheirFirstGap) {
    WriteBrandFile(Folder, {TagField("Welcome1", "one"), TagField("Welcome3", "three"),
                            TagField("Banner1", "b.png"), TagField("Banner2", ""),
                            TagField("Banner3", "c.png"), TagField("Link1", "L^u")});
    TBrandFile file = Read();
    EXPECT_EQ(file.WelcomeList, QStringList{"one"});
    EXPECT_EQ(file.BannerList, QStringList{"b.png"});
    EXPECT_EQ(file.LinkList, QStringList{"L^u"});
}

TEST_F(BrandFileTest, AtMostSixteenMembersAreRead) {
    QStringList lines;
    for (int n = 1; n <= 17; ++n)
        lines << TagField("Link" + QString::number(n), "L" + QString::number(n) + "^u");
    WriteBrandFile(Folder, lines);
    TBrandFile file = Read();
    ASSERT_EQ(file.LinkList.size(), 16);
    EXPECT_EQ(file.LinkList.last(), "L16^u");
}

TEST_F(BrandFileTest, AffiliatePlaceholderReplacedEverywhereButOnlyInCapitals) {
    WriteBrandFile(Folder, {TagField("AffiliateURL",
                                     "http://x/%%AFFILIATEID%%/%%AFFILIATEID%%?%%affiliateid%%"),
                            TagField("AffiliateID", "joe")});
    EXPECT_EQ(Read().Values.AffiliateURL, "http://x/joe/joe?%%affiliateid%%");
}

TEST_F(BrandFileTest, FileThatDoesNotDecipherGivesEmptyValues) {
    Folder.Write(BrandFileName, QByteArray("not an enciphered file at all, just text"));
    TBrandFile file = Read();
    EXPECT_EQ(file.Values.ApplicationName, "");
    EXPECT_TRUE(file.WelcomeList.isEmpty());
    EXPECT_TRUE(file.LinkList.isEmpty());
    EXPECT_EQ(Folder.Entries(), QStringList{BrandFileName});
}

TEST_F(BrandFileTest, MissingFileIsReportedAndReadsNothing) {
    QString text = "stale";
    EXPECT_FALSE(ReadBrandText(Folder.Path(), text));
    EXPECT_EQ(text, "");
}

struct NewsTierCase {
    const char* Type;
    bool MasterSet, PlatinumSet, GoldSet;
    bool Shown;
};

void PrintTo(const NewsTierCase& Case, std::ostream* Out) {
    *Out << '"' << Case.Type << "\" M" << Case.MasterSet << " P" << Case.PlatinumSet << " G"
         << Case.GoldSet;
}

class NewsButtonTest : public ::testing::TestWithParam<NewsTierCase> {};

TEST_P(NewsButtonTest, FollowsTheTierAndItsServerValues) {
    const NewsTierCase& c = GetParam();
    TBrandSettings v;
    v.BranderType = c.Type;
    if (c.MasterSet)
        v.MasterNewsBaseURL = v.MasterPublID = "m";
    if (c.PlatinumSet)
        v.PlatinumNewsBaseURL = v.PlatinumPublID = "p";
    if (c.GoldSet)
        v.GoldNewsBaseURL = v.GoldPublID = "g";
    EXPECT_EQ(NewsButtonWanted(v), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(Tiers, NewsButtonTest,
                         ::testing::Values(NewsTierCase{"Master", true, false, false, true},
                                           NewsTierCase{"master", true, true, true, false},
                                           NewsTierCase{"Free", true, false, false, true},
                                           NewsTierCase{"Free", false, true, true, false},
                                           NewsTierCase{"Platinum", false, true, false, true},
                                           NewsTierCase{"Platinum", true, false, true, false},
                                           NewsTierCase{"Gold", false, false, true, true},
                                           NewsTierCase{"Gold", true, true, false, false},
                                           NewsTierCase{"", true, true, true, false}));

TEST(NewsButtonRule, NeedsBothTheAddressAndTheIdentifier) {
    TBrandSettings v;
    v.BranderType = "Master";
    v.MasterNewsBaseURL = "http://m/";
    EXPECT_FALSE(NewsButtonWanted(v));
}

TEST(BrandPicks, OneLinkLeavesTheRightLinkEmpty) {
    TBrandFile file;
    file.LinkList = {"Only^http://only/"};
    TBrandPicks picks = PickBrandValues(file);
    EXPECT_EQ(picks.Values.Link1Text, "Only");
    EXPECT_EQ(picks.Values.Link1URL, "http://only/");
    EXPECT_EQ(picks.Values.Link2Text, "");
    EXPECT_EQ(picks.Values.Link2URL, "");
}

TEST(BrandPicks, TwoLinksAreAlwaysTwoDifferentEntries) {
    TBrandFile file;
    file.LinkList = {"A^a", "B^b", "C^c"};
    QSet<QString> firsts;
    for (int i = 0; i < 60; ++i) {
        TBrandPicks picks = PickBrandValues(file);
        EXPECT_NE(picks.Values.Link1Text, picks.Values.Link2Text);
        EXPECT_FALSE(picks.Values.Link2Text.isEmpty());
        firsts.insert(picks.Values.Link1Text);
    }
    EXPECT_EQ(firsts.size(), 3) << "every entry can be drawn";
}

TEST(BrandPicks, ValuesWithoutCaretHaveEmptyLinks) {
    TBrandFile file;
    file.BannerList = {"pic.png"};
    file.LinkList = {"Caption only"};
    TBrandPicks picks = PickBrandValues(file);
    EXPECT_EQ(picks.BannerIndex, 0);
    EXPECT_EQ(picks.Values.BannerImage, "pic.png");
    EXPECT_EQ(picks.Values.BannerURL, "");
    EXPECT_EQ(picks.Values.Link1Text, "Caption only");
    EXPECT_EQ(picks.Values.Link1URL, "");
}

TEST(BrandPicks, EmptyFamiliesPickNothing) {
    TBrandPicks picks = PickBrandValues(TBrandFile());
    EXPECT_EQ(picks.Values.WelcomeText, "");
    EXPECT_EQ(picks.BannerIndex, -1);
    EXPECT_EQ(picks.Values.Link1Text, "");
}

TEST(BrandPicks, BannerStoreIsNamedByTheEntryNumber) {
    EXPECT_EQ(BannerStoreName(0), "banner1.dat");
    EXPECT_EQ(BannerStoreName(15), "banner16.dat");
}

class LastNewsIdTest : public BrandFileTest {};

TEST_F(LastNewsIdTest, SaveAppendsTheLineAndKeepsEveryOtherField) {
    WriteBrandFile(Folder, FullBrandLines());
    ASSERT_TRUE(WriteLastNewsId(Folder.Path(), "17"));
    EXPECT_EQ(DecipheredBrandText(Folder),
              JoinLinesCRLF(FullBrandLines() << "<%%LastNewsId%%>17<%%/LastNewsId%%>"));
    EXPECT_EQ(ReadLastNewsId(Folder.Path()), "17");
    EXPECT_EQ(Read().Values.AboutText, "First line\r\nSecond line");
    EXPECT_EQ(Folder.Entries(), QStringList{BrandFileName});
}

TEST_F(LastNewsIdTest, SaveReplacesTheWholeLine) {
    QStringList lines = FullBrandLines();
    lines.insert(2, "junk before <%%LastNewsId%%>4<%%/LastNewsId%%> junk after");
    WriteBrandFile(Folder, lines);
    ASSERT_TRUE(WriteLastNewsId(Folder.Path(), "5"));
    lines[2] = "<%%LastNewsId%%>5<%%/LastNewsId%%>";
    EXPECT_EQ(DecipheredBrandText(Folder), JoinLinesCRLF(lines));
}

TEST_F(LastNewsIdTest, LoadFindsTheFieldAnywhereWhateverTheTagCase) {
    WriteBrandFile(Folder, QStringList{"<%%LASTNEWSID%%>9<%%/lastnewsid%%>"} + FullBrandLines());
    EXPECT_EQ(ReadLastNewsId(Folder.Path()), "9");
}

TEST_F(LastNewsIdTest, MissingFileGivesNothingAndIsNotCreated) {
    EXPECT_EQ(ReadLastNewsId(Folder.Path()), "");
    EXPECT_FALSE(WriteLastNewsId(Folder.Path(), "3"));
    EXPECT_FALSE(Folder.Exists(BrandFileName));
}

// Rewriting a file that did not decipher whole would keep only the news line.
TEST_F(LastNewsIdTest, DamagedFileIsLeftByteIdentical) {
    WriteBrandFile(Folder, FullBrandLines());
    QByteArray tampered = Folder.Read(BrandFileName);
    tampered[tampered.size() - 1] = char(tampered.at(tampered.size() - 1) ^ 0x01);
    const QByteArray damaged[] = {tampered, QByteArray("garbage that never deciphers"),
                                  tampered.left(12)};
    for (const QByteArray& bytes : damaged) {
        Folder.Write(BrandFileName, bytes);
        EXPECT_FALSE(WriteLastNewsId(Folder.Path(), "8"));
        EXPECT_EQ(Folder.Read(BrandFileName), bytes);
        EXPECT_EQ(Folder.Entries(), QStringList{BrandFileName});
    }
}

TEST_F(LastNewsIdTest, LineBreaksInTheCodeCannotSplitTheField) {
    WriteBrandFile(Folder, FullBrandLines());
    ASSERT_TRUE(WriteLastNewsId(Folder.Path(), "1\r\n2"));
    EXPECT_EQ(DecipheredBrandText(Folder),
              JoinLinesCRLF(FullBrandLines() << "<%%LastNewsId%%>12<%%/LastNewsId%%>"));
    EXPECT_EQ(ReadLastNewsId(Folder.Path()), "12");
}

// A code from the news server that could end the field and start others of its own.
class NewsIdMarkerTest : public BrandFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NewsIdMarkerTest, CodeWithATagMarkerIsRefusedAndTheFileLeftAlone) {
    WriteBrandFile(Folder, FullBrandLines());
    QByteArray before = Folder.Read(BrandFileName);
    QString error;
    EXPECT_FALSE(WriteLastNewsId(Folder.Path(), GetParam(), &error));
    EXPECT_EQ(error, "the news code holds a tag marker");
    EXPECT_EQ(Folder.Read(BrandFileName), before);
    EXPECT_EQ(Read().WelcomeList, QStringList{"<p>Hello</p>"});
}

INSTANTIATE_TEST_SUITE_P(Codes, NewsIdMarkerTest,
                         ::testing::Values("5<%%/LastNewsId%%><%%Welcome1%%>evil<%%/Welcome1%%>",
                                           "<%%Welcome1%%>", "7%%>", "<%%"));

// The plain text once went through "dbsettings.sim" in the program folder.
TEST_F(LastNewsIdTest, FilesNamedLikeTheOldPlainCopyAreLeftAlone) {
    WriteBrandFile(Folder, FullBrandLines());
    Folder.Write("victim.txt", "the user's own file");
    ASSERT_TRUE(QFile::link(Folder.File("victim.txt"), Folder.File("dbsettings.sim")));
    ASSERT_TRUE(WriteLastNewsId(Folder.Path(), "4"));
    EXPECT_EQ(ReadLastNewsId(Folder.Path()), "4");
    EXPECT_EQ(Read().Values.ApplicationName, "Super Seller");
    EXPECT_EQ(Folder.Read("victim.txt"), "the user's own file");
    EXPECT_TRUE(QFileInfo(Folder.File("dbsettings.sim")).isSymLink());
}

TEST_F(LastNewsIdTest, NoPlainCopyReachesTheTemporaryFolder) {
    WriteBrandFile(Folder, FullBrandLines());
    QTemporaryDir temporary;
    QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.path().toUtf8());
    EXPECT_TRUE(WriteLastNewsId(Folder.Path(), "4"));
    EXPECT_EQ(Read().Values.ApplicationName, "Super Seller");
    qputenv("TMPDIR", savedTemp);
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
    EXPECT_EQ(Folder.Entries(), QStringList{BrandFileName});
}

TEST_F(LastNewsIdTest, SavedFileKeepsItsPermissions) {
    WriteBrandFile(Folder, FullBrandLines());
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QFile::setPermissions(Folder.File(BrandFileName), shared);
    ASSERT_TRUE(WriteLastNewsId(Folder.Path(), "4"));
    const auto ownerGroupOther = QFileDevice::Permissions(0x7077);
    EXPECT_EQ(QFile::permissions(Folder.File(BrandFileName)) & ownerGroupOther, shared);
}

TEST_F(BrandFileTest, FileLargerThanTheCapIsRefusedWithItsReason) {
    Folder.Write(BrandFileName, QByteArray(MaxDataFileSize + 1, 'x'));
    QString text = "stale", error;
    EXPECT_FALSE(ReadBrandText(Folder.Path(), text, &error));
    EXPECT_EQ(text, "");
    EXPECT_EQ(error, QString("it is larger than %1 bytes").arg(MaxDataFileSize));
}

} // namespace
