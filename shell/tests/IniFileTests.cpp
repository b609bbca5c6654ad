/*
 * Checks TIniFile against a small settings file in a temporary program folder. The fixture writes
 * the same bytes before each test, so a test may rewrite the file without disturbing the next one.
 * Reading rules are checked from a table of section, key and expected value. Writing is checked
 * after UpdateFile, either by comparing the whole file byte for byte or by opening it again with a
 * second TIniFile.
 */
#include "TempProgramFolder.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

namespace {

// Nearly every line stands for one reading rule: a blank after a value, a commented-out key that
// also exists for real, matched quotes of both kinds, unmatched quotes, an empty value. \xE9 is é
// as a single byte, so the file is not UTF-8. Other has to stay last, because the write test
// expects its new key at the end of the file.
const QByteArray Sample = "; connection\r\n"
                          "[Server]\r\n"
                          "Host = example.test \r\n"
                          "Port=8080\r\n"
                          ";Path=/commented\r\n"
                          "Path=\"/coupons/\"\r\n"
                          "Title='Caf\xE9'\r\n"
                          "Mixed=\"half'\r\n"
                          "Empty=\r\n"
                          "\r\n"
                          "[Other]\r\n"
                          "Host=other.test\r\n";

class IniFileTest : public ::testing::Test {
  protected:
    void SetUp() override { Folder.Write("settings.dat", Sample); }
    TempProgramFolder Folder;
    // Must stay below Folder: members are initialized in declaration order and this one calls
    // Folder.File.
    QString File = Folder.File("settings.dat");
};

struct ReadCase {
    const char* Section;
    const char* Ident;
    QString Value;
};

void PrintTo(const ReadCase& Case, std::ostream* Out) {
    *Out << Case.Section << '/' << Case.Ident;
}

class IniReadTest : public IniFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniReadTest, ReadsValueOrDefault) {
    TIniFile ini(File);
    ASSERT_TRUE(ini.Loaded());
    // The default is a text that Sample does not contain, so a key stored with an empty value ("")
    // can be told from a key that is not there.
    EXPECT_EQ(ini.ReadString(GetParam().Section, GetParam().Ident, "<default>"), GetParam().Value);
}

// Section and key names match in any case. Port exists in Server only, so asking Other for it
// gives the default: a lookup does not run on into another section.
INSTANTIATE_TEST_SUITE_P(Values, IniReadTest,
                         ::testing::Values(ReadCase{"Server", "Host", "example.test"},
                                           ReadCase{"server", "HOST", "example.test"},
                                           ReadCase{"Other", "Host", "other.test"},
                                           ReadCase{"Server", "Path", "/coupons/"},
                                           ReadCase{"Server", "Title", "Café"},
                                           ReadCase{"Server", "Mixed", "\"half'"},
                                           ReadCase{"Server", "Empty", ""},
                                           ReadCase{"Server", "Missing", "<default>"},
                                           ReadCase{"Missing", "Host", "<default>"},
                                           ReadCase{"Other", "Port", "<default>"}));

TEST_F(IniFileTest, ReadsIntegersWithDefault) {
    TIniFile ini(File);
    EXPECT_EQ(ini.ReadInteger("Server", "Port", 1), 8080);
    // The key exists, but example.test is not a number, so the default is returned just as for a
    // missing key.
    EXPECT_EQ(ini.ReadInteger("Server", "Host", 1), 1);
    EXPECT_EQ(ini.ReadInteger("Server", "Missing", 2), 2);
}

TEST_F(IniFileTest, MissingFileIsEmpty) {
    TIniFile ini(Folder.File("none.ini"));
    EXPECT_FALSE(ini.Loaded());
    EXPECT_FALSE(ini.SectionExists("Server"));
    EXPECT_EQ(ini.ReadString("Server", "Host", "d"), "d");
}

TEST_F(IniFileTest, WriteKeepsOrderAndOtherLines) {
    TIniFile ini(File);
    // The existing line is found in spite of the different case and replaced where it stands, with
    // the key spelled as the caller wrote it. The [Server] header keeps its own spelling.
    ini.WriteString("server", "PORT", "9090");
    ini.WriteString("Other", "User", "me");
    ini.WriteInteger("New", "Count", 3);
    ASSERT_TRUE(ini.UpdateFile());
    QByteArray expected = Sample;
    expected.replace("Port=8080", "PORT=9090");
    // User joins the last section directly after its Host line, and the new section follows with
    // no blank line between.
    expected += "User=me\r\n[New]\r\nCount=3\r\n";
    EXPECT_EQ(Folder.Read("settings.dat"), expected);
}

TEST_F(IniFileTest, NewKeyGoesIntoItsOwnSection) {
    TIniFile ini(File);
    // Server is not the last section, so a key simply added at the end of the file would be read
    // back under Other.
    ini.WriteString("Server", "User", "me");
    ASSERT_TRUE(ini.UpdateFile());
    TIniFile reread(File);
    EXPECT_EQ(reread.ReadString("Server", "User", ""), "me");
    EXPECT_EQ(reread.ReadString("Other", "User", "none"), "none");
    EXPECT_EQ(reread.ReadString("Other", "Host", ""), "other.test");
}

TEST_F(IniFileTest, UpdateFileCreatesAMissingFile) {
    TIniFile ini(Folder.File("new.ini"));
    ini.WriteString("Settings", "HomeURL", "http://é.test/");
    ASSERT_TRUE(ini.UpdateFile());
    // é goes out as the one byte E9, the same encoding that Sample is read in.
    EXPECT_EQ(Folder.Read("new.ini"), QByteArray("[Settings]\r\nHomeURL=http://\xE9.test/\r\n"));
    EXPECT_EQ(TIniFile(Folder.File("new.ini")).ReadString("settings", "homeurl", ""),
              "http://é.test/");
}

} // namespace
