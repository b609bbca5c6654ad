#include "BrandSettings.h"

#include "UUtils.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>

TBrandSettings BrandSettings;

namespace {
const int FamilySize = 16;
const QString LastNewsIdOpen = QStringLiteral("<%%LastNewsId%%>");
const QString LastNewsIdClose = QStringLiteral("<%%/LastNewsId%%>");

QString ReadField(const QString& Tag, QString& Text) {
    return ExtractTagValue("<%%" + Tag + "%%>", "<%%/" + Tag + "%%>", Text);
}

// A family ends at its first empty or missing member.
QStringList ReadFamily(const QString& Tag, QString& Text) {
    QStringList members;
    for (int n = 1; n <= FamilySize; ++n) {
        QString value = ReadField(Tag + QString::number(n), Text);
        if (value.isEmpty())
            break;
        members.append(value);
    }
    return members;
}

int Draw(int Count) {
    return int(QRandomGenerator::global()->bounded(quint32(Count)));
}

void SplitPair(const QString& Entry, QString& First, QString& Second) {
    QStringList pieces;
    SplitString(u'^', Entry, pieces);
    First = pieces.value(0);
    Second = pieces.value(1);
}

// Deciphers through "dbsettings.sim", which never outlives the call.
bool DecipherLines(const QString& Folder, QStringList& Lines) {
    QString plain = Folder + BrandPlainFileName;
    bool whole = DecryptDataFile(Folder + BrandFileName, plain);
    Lines.clear();
    ReadTextLines(plain, Lines);
    QFile::remove(plain);
    return whole;
}

bool TierNamed(const QString& BaseURL, const QString& PublID) {
    return !BaseURL.isEmpty() && !PublID.isEmpty();
}
} // namespace

bool ReadBrandText(const QString& Folder, QString& Text) {
    Text.clear();
    if (!QFile::exists(Folder + BrandFileName))
        return false;
    QStringList lines;
    DecipherLines(Folder, lines);
    Text = JoinLinesCRLF(lines);
    return true;
}

TBrandFile ParseBrandText(QString Text) {
    TBrandFile file;
    TBrandSettings& v = file.Values;
    v.ApplicationName = ReadField("ApplicationName", Text);
    v.BranderCode = ReadField("BranderCode", Text);
    v.BranderType = ReadField("BranderType", Text);
    v.AffiliateURL = ReadField("AffiliateURL", Text);
    v.AffiliateTYPE = ReadField("AffiliateTYPE", Text);
    v.AffiliateID = ReadField("AffiliateID", Text);
    v.AffiliateURL.replace("%%AFFILIATEID%%", v.AffiliateID, Qt::CaseSensitive);
    v.MasterNewsBaseURL = ReadField("MasterNewsBaseURL", Text);
    v.PlatinumNewsBaseURL = ReadField("PlatinumNewsBaseURL", Text);
    v.GoldNewsBaseURL = ReadField("GoldNewsBaseURL", Text);
    v.MasterPublID = ReadField("MasterPublID", Text);
    v.PlatinumPublID = ReadField("PlatinumPublID", Text);
    v.GoldPublID = ReadField("GoldPublID", Text);
    file.MakeMoneyButton = ReadField("MakeMoneyButton", Text);
    v.AppHelpURL = ReadField("AppHelpURL", Text);
    v.CopyrightYears = ReadField("CopyrightYears", Text);
    v.CopyrightCompany = ReadField("CopyrightCompany", Text);
    v.AboutText = ReadField("AboutText", Text);
    file.WelcomeList = ReadFamily("Welcome", Text);
    file.BannerList = ReadFamily("Banner", Text);
    file.LinkList = ReadFamily("Link", Text);
    return file;
}

TBrandPicks PickBrandValues(TBrandFile File) {
    TBrandPicks picks{File.Values};
    TBrandSettings& v = picks.Values;
    if (!File.WelcomeList.isEmpty())
        v.WelcomeText = File.WelcomeList.at(Draw(File.WelcomeList.size()));
    if (!File.BannerList.isEmpty()) {
        picks.BannerIndex = Draw(File.BannerList.size());
        SplitPair(File.BannerList.at(picks.BannerIndex), v.BannerImage, v.BannerURL);
    }
    if (!File.LinkList.isEmpty())
        SplitPair(File.LinkList.takeAt(Draw(File.LinkList.size())), v.Link1Text, v.Link1URL);
    if (!File.LinkList.isEmpty())
        SplitPair(File.LinkList.at(Draw(File.LinkList.size())), v.Link2Text, v.Link2URL);
    return picks;
}

bool NewsButtonWanted(const TBrandSettings& Values) {
    const QString& tier = Values.BranderType;
    if (tier == "Master" || tier == "Free")
        return TierNamed(Values.MasterNewsBaseURL, Values.MasterPublID);
    if (tier == "Platinum")
        return TierNamed(Values.PlatinumNewsBaseURL, Values.PlatinumPublID);
    if (tier == "Gold")
        return TierNamed(Values.GoldNewsBaseURL, Values.GoldPublID);
    return false;
}

QString BannerStoreName(int Index) {
    return "banner" + QString::number(Index + 1) + ".dat";
}

bool WriteLastNewsId(const QString& Folder, const QString& Id) {
    if (!QFile::exists(Folder + BrandFileName))
        return false;
    QStringList lines;
    // Rewriting what did not decipher whole would lose the brand fields.
    if (!DecipherLines(Folder, lines))
        return false;
    // A line break in the code would split the field over two lines.
    QString field = LastNewsIdOpen + QString(Id).remove(u'\r').remove(u'\n') + LastNewsIdClose;
    auto line = std::find_if(lines.begin(), lines.end(), [](const QString& Line) {
        return Line.contains(LastNewsIdOpen, Qt::CaseSensitive);
    });
    if (line != lines.end())
        *line = field;
    else
        lines.append(field);
    QString plain = Folder + BrandPlainFileName;
    bool saved = WriteTextLines(plain, lines) && EncryptDataFile(plain, Folder + BrandFileName);
    QFile::remove(plain);
    return saved;
}

QString ReadLastNewsId(const QString& Folder) {
    QString text;
    if (!ReadBrandText(Folder, text))
        return QString();
    return ReadField("LastNewsId", text);
}
