/*
 * Makes brand settings files and small images for tests, and reads an enciphered settings file
 * back as text. Enciphering and deciphering work from file to file, so both directions pass
 * through a plain scratch file in the program folder, each under its own name. The images come
 * back as bytes: the PNG is drawn in memory, the GIF is made by an outside tool in a temporary
 * folder.
 */
#include "BrandFixture.h"

#include "ExternalTools.h"
#include "TempProgramFolder.h"
#include "UUtils.h"
#include "platform/TextFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

void WriteBrandFile(const TempProgramFolder& Folder, const QStringList& Lines) {
    QString plain = Folder.File("brand-plain.txt");
    ASSERT_TRUE(WriteTextLines(plain, Lines));
    // A failed ASSERT returns from this function only, so the calling test goes on unless it
    // checks for a fatal failure itself.
    ASSERT_TRUE(EncryptDataFile(plain, Folder.File("dbsettings.dat")));
    QFile::remove(plain);
}

QString DecipheredBrandText(const TempProgramFolder& Folder) {
    QString plain = Folder.File("brand-check.txt");
    QString text;
    if (DecryptDataFile(Folder.File("dbsettings.dat"), plain))
        ReadTextFile(plain, text);
    // Runs after a failed decipher too: removing a file that does not exist only returns false.
    QFile::remove(plain);
    return text;
}

QByteArray MakeAnimatedGif(int Width, int Height) {
    QString size = QString::number(Width) + "x" + QString::number(Height);
    QTemporaryDir dir;
    QString path = dir.filePath("made.gif");
    // The size has to stand before the two colours, because convert applies it to the canvases it
    // reads afterwards; 3 and 2 give "3x2".
    ToolResult made = RunTool(
        "convert", {"-size", size, "xc:red", "xc:blue", "-loop", "0", "-delay", "20", path});
    // EXPECT lets the function go on, so a failed run is reported and the caller usually gets an
    // empty array.
    EXPECT_EQ(made.ExitCode, 0) << made.Errors.toStdString();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray MakePng(int Width, int Height) {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to tell it from.
    image.save(&buffer, "PNG");
    return buffer.data();
}

QStringList FullBrandLines() {
    return {TagField("ApplicationName", "Super Seller"),
            TagField("BranderCode", "SS-01"),
            TagField("BranderType", "Gold"),
            TagField("AffiliateURL", "http://aff.example/?id=%%AFFILIATEID%%"),
            TagField("AffiliateTYPE", "cb"),
            TagField("AffiliateID", "joe"),
            TagField("MasterNewsBaseURL", "http://m.example/news/"),
            TagField("PlatinumNewsBaseURL", "http://p.example/news/"),
            TagField("GoldNewsBaseURL", "http://g.example/news/"),
            TagField("MasterPublID", "M1"),
            TagField("PlatinumPublID", "P1"),
            TagField("GoldPublID", "G1"),
            TagField("MakeMoneyButton", "Earn Now"),
            TagField("AppHelpURL", "http://help.example/"),
            TagField("CopyrightYears", "2005-2007"),
            TagField("CopyrightCompany", "Seller Ltd"),
            TagField("AboutText", "First line\r\nSecond line"),
            TagField("Welcome1", "<p>Hello</p>"),
            TagField("Banner1", "top.gif^http://banner.example/"),
            TagField("Link1", "Home^http://home.example/"),
            TagField("Link2", "Shop^http://shop.example/")};
}
