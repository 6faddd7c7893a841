/*
 * Checks the figures of the type scale and the rule that makes a text style heavier. The first
 * test compares a theme built for the dark scheme with a table of expected values, then recolours
 * that same theme and builds glyph styles. The second starts each case from the same light body
 * style with only its weight replaced, so the emphasis call is the one thing that can change the
 * result.
 */
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_typography.h"
#include "core/app/theme/color_scheme.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(AppTypography, TheTypeScale)
{
    struct Row {
        // A pointer to a member lets one loop read a different slot of the theme for each row.
        TextStyle TextTheme::*slot;
        int weight;
        double size;
        double height;
        // Empty means that the style sets no spacing, which is not the same as 0: an empty
        // optional does not compare equal to 0.0.
        std::optional<double> letterSpacing;
    };
    const Row rows[] = {
        {&TextTheme::displayLarge, 700, 28, 1.25, -0.25},   {&TextTheme::displayMedium, 700, 28, 1.25, -0.25},
        {&TextTheme::displaySmall, 700, 28, 1.25, -0.25},   {&TextTheme::headlineLarge, 700, 28, 1.25, -0.25},
        {&TextTheme::headlineMedium, 700, 28, 1.25, -0.25}, {&TextTheme::headlineSmall, 500, 20, 1.2, {}},
        {&TextTheme::titleLarge, 600, 20, 1.35, {}},        {&TextTheme::titleMedium, 600, 16, 1.2, {}},
        {&TextTheme::titleSmall, 600, 14, 1.4, {}},         {&TextTheme::bodyLarge, 400, 16, 1.5, {}},
        {&TextTheme::bodyMedium, 400, 14, 1.4, {}},         {&TextTheme::bodySmall, 400, 13, 1.35, {}},
        {&TextTheme::labelLarge, 500, 14, 1.4, {}},         {&TextTheme::labelMedium, 400, 12, 1.3, {}},
        {&TextTheme::labelSmall, 600, 11, 1.3, 0.5},
    };
    const ColorScheme dark = ColorScheme::dark();
    const TextTheme theme = AppTypography::of(dark);
    for (const Row& row : rows) {
        const TextStyle& style = theme.*row.slot;
        EXPECT_EQ(style.fontWeight, row.weight);
        EXPECT_EQ(style.fontSize, row.size);
        EXPECT_EQ(style.height, row.height);
        EXPECT_EQ(style.letterSpacing, row.letterSpacing);
        EXPECT_EQ(style.color, dark.onSurface);
        EXPECT_EQ(style.fontFamily, QStringLiteral("SourceCodePro"));
    }
    const TextTheme toned = AppTypography::tone(theme, Qt::red);
    // Goes through the theme's own slot list rather than the rows above, and names the slot on
    // failure because the loop gives no other hint.
    for (const auto& slot : TextTheme::slots())
        EXPECT_EQ((toned.*slot.member).color, QColor(Qt::red)) << slot.name;
    const TextStyle glyph = AppTypography::glyph(Qt::blue, 12);
    EXPECT_EQ(glyph.fontWeight, 400);
    EXPECT_EQ(glyph.height, 1.0);
    // Spacing is an explicit 0 here, where most rows of the scale leave it empty.
    EXPECT_EQ(glyph.letterSpacing, 0.0);
    EXPECT_EQ(AppTypography::glyph(Qt::blue, 12, 600).fontWeight, 600);
}

TEST(AppTextEmphasis, ClimbsTheWeightLadder)
{
    auto weighted = [](std::optional<int> weight) {
        TextStyle style = AppTypography::of(ColorScheme::light()).bodyMedium;
        style.fontWeight = weight;
        return style;
    };
    struct Case {
        std::optional<int> weight;
        int steps;
        std::optional<int> expected;
    };
    // The ladder is 400, 500, 600, 700 and stops at the top, so 600 plus one step and 500 plus two
    // both give 700. A weight off the ladder, or none, counts as 400. That can make text lighter:
    // 800 plus two steps gives 600.
    const Case cases[] = {
        {700, 2, 700}, {600, 1, 700}, {400, 1, 500},          {400, 2, 600},
        {500, 2, 700}, {300, 2, 600}, // off the ladder: counts as its first step
        {800, 2, 600}, {800, 1, 500}, {std::nullopt, 1, 500}, {std::nullopt, 2, 600},
    };
    for (const Case& c : cases) {
        const TextStyle style = weighted(c.weight);
        // A step count of 1 picks emphasized() and every other number picks strong(), so the table
        // may hold only 1 and 2.
        const TextStyle result = c.steps == 1 ? AppTextEmphasis::emphasized(style) : AppTextEmphasis::strong(style);
        EXPECT_EQ(result.fontWeight, c.expected) << c.weight.value_or(0) << " +" << c.steps;
        // Putting the old weight back into a copy lets one comparison cover all the other fields
        // of the style.
        TextStyle others = result;
        others.fontWeight = style.fontWeight;
        EXPECT_EQ(others, style); // only the weight changes
    }
    // At the top the style comes back as it is.
    const TextStyle bold = weighted(700);
    EXPECT_EQ(AppTextEmphasis::strong(bold), bold);
    EXPECT_EQ(AppTextEmphasis::strongIf(weighted(400), false).fontWeight, 400);
    EXPECT_EQ(AppTextEmphasis::strongIf(weighted(400), true).fontWeight, 600);
}

} // namespace
} // namespace qb
