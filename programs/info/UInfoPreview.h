// Where and how the page-1 preview draws the box, in page coordinates.
#pragma once

#include "UInfoBox.h"

#include <QRect>
#include <QString>

struct TPreviewFont {
    QString Name;
    int Height; // the character-cell height in pixels
    bool Bold;
    bool Underline;
    bool Italic;
};

struct TPreviewLabel {
    QPoint Position; // top left; the label is sized to its text
    QString Caption;
    TPreviewFont Font;
    TColor Color;
};

struct TPreviewGeometry {
    QRect Box; // Shape2: the box, its border drawn inside it
    int PenWidth;
    TColor PenColor;
    TColor BoxColor;
    QRect HeaderBand; // Shape1: no pen
    TColor HeaderColor;
    TPreviewLabel Header; // Label1
    TPreviewLabel Title;  // Label2, always bold
    TPreviewLabel Body;   // Label3
};

int PreviewFontHeight(int FontSize);
TPreviewGeometry ComputePreview(const TInfoBoxSettings& S);
