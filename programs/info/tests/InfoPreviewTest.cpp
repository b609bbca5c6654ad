/*
 * Checks the calculation that turns settings into the geometry of the preview, without building a
 * window. Each test fills a settings object, passes it to ComputePreview and compares the returned
 * rectangles, fonts, colours and positions. Nothing is shared between the tests, so they can run
 * in any order. The same numbers are expected from the live window in the form tests; a change of
 * layout has to be made in both.
 */
#include "UInfoPreview.h"

#include <gtest/gtest.h>

namespace {

struct BorderCase {
    int Border;
    int Width; // the box width, which the preview does not read
    QRect Band;
};

void PrintTo(const BorderCase& Case, std::ostream* Out) {
    *Out << "border " << Case.Border << ", width " << Case.Width;
}

class PreviewBorder : public testing::TestWithParam<BorderCase> {};

// The band begins one border width inside the box and loses that width on both sides, while its
// lower edge stays put. Border 1 gives 249, 285 and 251 by 30; border 10 gives 258, 294 and 233 by
// 21. In both cases top plus height is 315.
TEST_P(PreviewBorder, HeaderBandSitsInsideTheBorder) {
    TInfoBoxSettings s;
    s.Border = GetParam().Border;
    s.Width = GetParam().Width;
    TPreviewGeometry g = ComputePreview(s);
    EXPECT_EQ(g.Box, QRect(248, 284, 253, 92));
    EXPECT_EQ(g.PenWidth, GetParam().Border);
    EXPECT_EQ(g.HeaderBand, GetParam().Band);
}

// Each border comes with width 0 and width 800 and the same expected band, which shows that the
// width has no effect.
INSTANTIATE_TEST_SUITE_P(Borders, PreviewBorder,
                         testing::Values(BorderCase{1, 0, QRect(249, 285, 251, 30)},
                                         BorderCase{10, 0, QRect(258, 294, 233, 21)},
                                         BorderCase{1, 800, QRect(249, 285, 251, 30)},
                                         BorderCase{10, 800, QRect(258, 294, 233, 21)}));

struct FontCase {
    int Size;
    int Height;
};

void PrintTo(const FontCase& Case, std::ostream* Out) {
    *Out << "size " << Case.Size;
}

class PreviewFontSize : public testing::TestWithParam<FontCase> {};

// One size is given to header and body alike, and the title takes its height from the body size.
TEST_P(PreviewFontSize, LabelHeightIsSizePlusThree) {
    TInfoBoxSettings s;
    s.Header.FontSize = GetParam().Size;
    s.Body.FontSize = GetParam().Size;
    TPreviewGeometry g = ComputePreview(s);
    EXPECT_EQ(g.Header.Font.Height, GetParam().Height);
    EXPECT_EQ(g.Title.Font.Height, GetParam().Height);
    EXPECT_EQ(g.Body.Font.Height, GetParam().Height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PreviewFontSize,
                         testing::Values(FontCase{9, 12}, FontCase{11, 14}, FontCase{30, 33}));

TEST(Preview, StartsAsTheFormDrawsIt) {
    TPreviewGeometry g = ComputePreview(TInfoBoxSettings());
    EXPECT_EQ(g.BoxColor, 0xD9FFFFu);
    EXPECT_EQ(g.HeaderColor, 0x99E2FBu);
    EXPECT_EQ(g.PenColor, 0u);
    EXPECT_EQ(g.Header.Position, QPoint(352, 290));
    // Title and body share the left edge at 261; the body starts 20 pixels lower.
    EXPECT_EQ(g.Title.Position, QPoint(261, 322));
    EXPECT_EQ(g.Body.Position, QPoint(261, 342));
    EXPECT_EQ(g.Title.Caption, "Title Text (Always Bold)");
    EXPECT_EQ(g.Header.Font.Name, "Arial");
    EXPECT_FALSE(g.Header.Font.Bold);
    EXPECT_FALSE(g.Body.Font.Bold);
}

TEST(Preview, TitleIsAlwaysBoldAndBodyStylesReachBothBodyLabels) {
    TInfoBoxSettings s;
    // Bold is off for the body, so a bold title cannot have come from the settings.
    s.Body.Bold = false;
    s.Body.Underline = true;
    s.Body.Italic = true;
    s.Body.Color = 0x0000FF;
    s.Header.Bold = true;
    TPreviewGeometry g = ComputePreview(s);
    EXPECT_TRUE(g.Title.Font.Bold);
    EXPECT_FALSE(g.Body.Font.Bold);
    for (const TPreviewLabel* label : {&g.Title, &g.Body}) {
        EXPECT_TRUE(label->Font.Underline);
        EXPECT_TRUE(label->Font.Italic);
        EXPECT_EQ(label->Color, 0x0000FFu);
    }
    EXPECT_TRUE(g.Header.Font.Bold);
    EXPECT_FALSE(g.Header.Font.Underline);
    // The geometry in g is a result of the earlier call, so the changed settings need a new one.
    s.Body.Bold = true;
    EXPECT_TRUE(ComputePreview(s).Body.Font.Bold);
}

} // namespace
