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

// The plain text of Folder's "dbsettings.dat", each line ended by CR LF. False when
// the file is missing or cannot be read, with the reason in Error when it exists;
// a file that does not decipher gives an empty text.
bool ReadBrandText(const QString& Folder, QString& Text, QString* Error = nullptr);
TBrandFile ParseBrandText(QString Text);
TBrandPicks PickBrandValues(TBrandFile File);
// True when the tier's news server is fully named.
bool NewsButtonWanted(const TBrandSettings& Values);
// Store file of the banner entry Index: "banner" + (Index + 1) + ".dat".
QString BannerStoreName(int Index);

// Rewrites the LastNewsId line. Without a brand file nothing is written and Error
// stays empty; a file that does not decipher whole, or a code that could smuggle
// fields into the file, is left alone and Error says why.
bool WriteLastNewsId(const QString& Folder, const QString& Id, QString* Error = nullptr);
QString ReadLastNewsId(const QString& Folder);

// The warnings of the shell about its brand file.
QString BrandUnreadableMessage(const QString& Reason);
QString NewsIdNotSavedMessage(const QString& Reason);
