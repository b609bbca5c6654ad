// The reseller's brand settings file "dbsettings.dat": an enciphered tagged
// text read at start and rewritten only for the last news code.
#pragma once

#include <QString>
#include <QStringList>

struct TBrandSettings {
    QString ApplicationName;
    QString BranderCode;
    QString BranderType;
    QString AffiliateURL;
    QString AffiliateTYPE;
    QString AffiliateID;
    QString MasterNewsBaseURL;
    QString PlatinumNewsBaseURL;
    QString GoldNewsBaseURL;
    QString MasterPublID;
    QString PlatinumPublID;
    QString GoldPublID;
    QString AppHelpURL;
    QString CopyrightYears;
    QString CopyrightCompany;
    QString AboutText;
    QString WelcomeText;
    QString BannerImage;
    QString BannerURL;
    QString Link1Text;
    QString Link1URL;
    QString Link2Text;
    QString Link2URL;
    QString IconFile;
};

extern TBrandSettings BrandSettings;

// Everything the file holds, before the random picks.
struct TBrandFile {
    TBrandSettings Values; // fields read in file order; the picks stay empty
    QString MakeMoneyButton;
    QStringList WelcomeList;
    QStringList BannerList;
    QStringList LinkList;
};

// A brand file's values with the picks from its families filled in.
struct TBrandPicks {
    TBrandSettings Values;
    int BannerIndex = -1; // 0-based entry of BannerList, -1 without banners
};

const QString BrandFileName = QStringLiteral("dbsettings.dat");
const QString BrandPlainFileName = QStringLiteral("dbsettings.sim");

// The plain text of Folder's "dbsettings.dat", each line ended by CR LF.
// False when the file is missing; a file that does not decipher gives an empty text.
bool ReadBrandText(const QString& Folder, QString& Text);
TBrandFile ParseBrandText(QString Text);
TBrandPicks PickBrandValues(TBrandFile File);
// True when the tier's news server is fully named.
bool NewsButtonWanted(const TBrandSettings& Values);
// Store file of the banner entry Index: "banner" + (Index + 1) + ".dat".
QString BannerStoreName(int Index);

// Rewrites the LastNewsId line; a file that does not decipher whole is left alone.
bool WriteLastNewsId(const QString& Folder, const QString& Id);
QString ReadLastNewsId(const QString& Folder);
