/*
 * Works out the preview from the settings alone: positions are fixed, while border, colours and
 * fonts follow the settings.
 */
#include "UInfoPreview.h"

namespace {

const QRect BoxBounds(248, 284, 253, 92);
const int HeaderBandHeight = 31;

TPreviewFont FontOf(const TTextStyle& S, bool Bold) {
    return {S.FontName, PreviewFontHeight(S.FontSize), Bold, S.Underline, S.Italic};
}

} // namespace

int PreviewFontHeight(int FontSize) {
    return FontSize + 3;
}

TPreviewGeometry ComputePreview(const TInfoBoxSettings& S) {
    int b = S.Border;
    TPreviewGeometry g;
    g.Box = BoxBounds;
    g.PenWidth = b;
    g.PenColor = S.BrdColor;
    g.BoxColor = S.Body.BgColor;
    // Lies inside the border, and its lower edge stays put: a Border of 10 gives left 258, top
    // 294, width 233 and height 21, a Border of 1 height 30.
    g.HeaderBand =
        QRect(g.Box.left() + b, g.Box.top() + b, g.Box.width() - 2 * b, HeaderBandHeight - b);
    g.HeaderColor = S.Header.BgColor;
    g.Header = {QPoint(352, 290), QStringLiteral("Header"), FontOf(S.Header, S.Header.Bold),
                S.Header.Color};
    g.Title = {QPoint(261, 322), QStringLiteral("Title Text (Always Bold)"), FontOf(S.Body, true),
               S.Body.Color};
    g.Body = {QPoint(261, 342), QStringLiteral("Body Content"), FontOf(S.Body, S.Body.Bold),
              S.Body.Color};
    return g;
}
