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

// A family ends at its first empty or missing member.
QStringList ReadFamily(const QString& Tag, QString& Text) {
    QStringList members;
    for (int n = 1; n <= FamilySize; ++n) {
        QString value = ExtractTagField(Tag + QString::number(n), Text);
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

// The reader would take what follows such a marker for fields of the brand.
bool HoldsTagMarker(const QString& Value) {
    return Value.contains(QStringLiteral("<%%")) || Value.contains(QStringLiteral("%%>"));
}

void PutLastNewsIdLine(QStringList& Lines, const QString& Field) {
    auto line = std::find_if(Lines.begin(), Lines.end(), [](const QString& Line) {
        return Line.contains(LastNewsIdOpen, Qt::CaseSensitive);
    });
    if (line != Lines.end())
        *line = Field;
    else
        Lines.append(Field);
}

bool TierNamed(const QString& BaseURL, const QString& PublID) {
    return !BaseURL.isEmpty() && !PublID.isEmpty();
}
} // namespace

bool ReadBrandText(const QString& Folder, QString& Text, QString* Error) {
    Text.clear();
    if (!QFile::exists(Folder + BrandFileName))
        return false;
    TDataFileText file = ReadDataFile(Folder + BrandFileName);
    if (!file.Error.isEmpty())
        return FailWith(Error, file.Error);
    Text = JoinLinesCRLF(SplitLines(DecodeWin1252(file.Plain)));
    return true;
}

TBrandFile ParseBrandText(QString Text) {
    TBrandFile file;
    TBrandSettings& v = file.Values;
    v.ApplicationName = ExtractTagField("ApplicationName", Text);
    v.BranderCode = ExtractTagField("BranderCode", Text);
    v.BranderType = ExtractTagField("BranderType", Text);
    v.AffiliateURL = ExtractTagField("AffiliateURL", Text);
    v.AffiliateTYPE = ExtractTagField("AffiliateTYPE", Text);
    v.AffiliateID = ExtractTagField("AffiliateID", Text);
    v.AffiliateURL.replace("%%AFFILIATEID%%", v.AffiliateID, Qt::CaseSensitive);
    v.MasterNewsBaseURL = ExtractTagField("MasterNewsBaseURL", Text);
    v.PlatinumNewsBaseURL = ExtractTagField("PlatinumNewsBaseURL", Text);
    v.GoldNewsBaseURL = ExtractTagField("GoldNewsBaseURL", Text);
    v.MasterPublID = ExtractTagField("MasterPublID", Text);
    v.PlatinumPublID = ExtractTagField("PlatinumPublID", Text);
    v.GoldPublID = ExtractTagField("GoldPublID", Text);
    file.MakeMoneyButton = ExtractTagField("MakeMoneyButton", Text);
    v.AppHelpURL = ExtractTagField("AppHelpURL", Text);
    v.CopyrightYears = ExtractTagField("CopyrightYears", Text);
    v.CopyrightCompany = ExtractTagField("CopyrightCompany", Text);
    v.AboutText = ExtractTagField("AboutText", Text);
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

bool WriteLastNewsId(const QString& Folder, const QString& Id, QString* Error) {
    if (!QFile::exists(Folder + BrandFileName))
        return false;
    if (HoldsTagMarker(Id))
        return FailWith(Error, QStringLiteral("the news code holds a tag marker"));
    // A line break in the code would split the field over two lines.
    QString field = TagField("LastNewsId", QString(Id).remove(u'\r').remove(u'\n'));
    auto putField = [&field](QByteArray& Plain, QString&) {
        QStringList lines = SplitLines(DecodeWin1252(Plain));
        PutLastNewsIdLine(lines, field);
        Plain = EncodeWin1252(JoinLinesCRLF(lines));
        return true;
    };
    return UpdateDataFile(Folder + BrandFileName, putField, Error);
}

QString ReadLastNewsId(const QString& Folder) {
    QString text;
    if (!ReadBrandText(Folder, text))
        return QString();
    return ExtractTagField("LastNewsId", text);
}

QString BrandUnreadableMessage(const QString& Reason) {
    return "The brand settings file \"" + BrandFileName + "\" could not be read: " + Reason + ".";
}

QString NewsIdNotSavedMessage(const QString& Reason) {
    return "The news item could not be marked as read in \"" + BrandFileName + "\": " + Reason +
           ".";
}
