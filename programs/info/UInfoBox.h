// The info box as the wizard holds it, and the writer of its web files.
#pragma once

#include "UUtils.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

enum class TTarget { Link = 1, Image = 2, Cell = 3, Layer = 4 };
enum class TOutputFormat { SaveWeb = 1, Clipboard = 2 };

struct TRange {
    int Min;
    int Max;
    int Clamp(int Value) const { return Value < Min ? Min : Value > Max ? Max : Value; }
};

inline constexpr TRange BorderRange{1, 10};
inline constexpr TRange WidthRange{0, 800};
inline constexpr TRange FontSizeRange{9, 30};

struct TTextStyle {
    TColor BgColor;
    TColor Color = 0;
    QString FontName = QStringLiteral("Arial");
    int FontSize = 11;
    bool Bold = false;
    bool Underline = false;
    bool Italic = false;
};

// Every value of the wizard's controls, with the controls' defaults.
struct TInfoBoxSettings {
    int Border = 1;
    int Width = 0;
    TColor BrdColor = 0;
    TTextStyle Header{0x99E2FB};
    TTextStyle Body{0xD9FFFF};
    TTarget Target = TTarget::Link;
    QString LinkText;
    QString LinkURL;
    QString Image;
    QString HeaderText;
    QString BoldText;
    QString BodyText; // line breaks as the memo holds them
    TOutputFormat OutputFormat = TOutputFormat::SaveWeb;
    QString Output = QStringLiteral("infoboxsample.htm");
};

// A text as one argument of the mouse-over call: escaped for a script string
// literal and then for a double-quoted HTML attribute, so it arrives as typed.
QString InfoBoxArgument(const QString& S);
// The memo's text as the box and the configuration file take it: LF line breaks, one
// break at the very end dropped.
QString BoxBodyText(const QString& Memo);

QStringList InfoStyleLines(const TInfoBoxSettings& S);
QStringList InfoScriptLines();
// Copies a local image into OutputRoot, the folder above the Info_ folders.
QString BuildTargetElement(const TInfoBoxSettings& S, const QString& OutputRoot);
QStringList SamplePageLines(const QString& Element);
// The two lines the user pastes into the head of their own page.
QStringList HeadLines();

// The date and time as the locale writes them, made fit for a folder name.
QString FolderStamp(const QDateTime& Now, const QLocale& Locale);

struct TGenerateResult {
    bool FolderMade = false;
    QString Folder;     // with no trailing "/"
    QString Element;    // the element code
    QString WriteError; // the file that could not be written, if any
};

// Writes the Output/Info_ folder with the style sheet and the script and, in
// sample mode, the sample page.
TGenerateResult GenerateInfoBox(const TInfoBoxSettings& S, bool SampleMode,
                                const QString& ProgramFolder, const QDateTime& Now,
                                const QLocale& Locale);
