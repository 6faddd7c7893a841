/*
 * Checks value types for text and themes: a style that yields fonts, line metrics and blends, a
 * scale factor, and a set of extensions looked up by type. The style tests start from fully
 * written styles and change one field on a copy, so a difference in the result comes from that
 * field. The extension tests bring two small local types with their own lerp and equality, one
 * that moves gradually and one that flips, to show that the container leaves the blending to its
 * members.
 */
#include "toolkit/text_scaler.h"
#include "toolkit/text_style.h"
#include "toolkit/theme_extensions.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(TextStyle, LineHeightIsAMultipleOfTheSizeWithEvenLeading)
{
    const TextStyle body{.color = Qt::black,
                         .fontFamily = QStringLiteral("Sans"),
                         .fontWeight = 400,
                         .fontSize = 20,
                         .height = 1.5,
                         .letterSpacing = {}};
    const QFontMetricsF metrics(body.font());
    const TextLineMetrics line = body.lineMetrics();
    EXPECT_DOUBLE_EQ(line.height, 30.0);
    // The leading is what the line height leaves over after the glyph box. Half goes above the
    // ascent, so the baseline sits at leading / 2 + ascent from the top.
    const double leading = 30.0 - (metrics.ascent() + metrics.descent());
    EXPECT_DOUBLE_EQ(line.baseline, leading / 2 + metrics.ascent());
    // Scaled text scales its line too.
    EXPECT_DOUBLE_EQ(body.lineMetrics(0.9).height, 27.0);
    // QFontInfo reports the font that was really matched, which can differ slightly from the 18
    // pixels asked for, hence the tolerance of one.
    EXPECT_NEAR(QFontInfo(body.font(0.9)).pixelSize(), 18, 1);
    EXPECT_EQ(body.font().weight(), QFont::Normal);
    // Without a height, the line is as tall as the font's glyph box.
    TextStyle natural = body;
    natural.height.reset();
    EXPECT_DOUBLE_EQ(natural.lineMetrics().height, metrics.ascent() + metrics.descent());
}

TEST(TextStyle, InterpolatesColourSizeAndWeight)
{
    const TextStyle a{.color = Qt::black,
                      .fontFamily = QStringLiteral("A"),
                      .fontWeight = 400,
                      .fontSize = 10,
                      .height = 1.0,
                      .letterSpacing = {}};
    const TextStyle b{.color = Qt::white,
                      .fontFamily = QStringLiteral("B"),
                      .fontWeight = 700,
                      .fontSize = 20,
                      .height = 2.0,
                      .letterSpacing = 1.0};
    const TextStyle mid = TextStyle::lerp(a, b, 0.5);
    // Halfway from 0 to 255 is 127.5, which is expected to round up to 128.
    EXPECT_EQ(mid.color->rgba(), QColor(128, 128, 128).rgba());
    EXPECT_EQ(mid.fontSize, 15.0);
    EXPECT_EQ(mid.height, 1.5);
    EXPECT_EQ(mid.letterSpacing, 1.0); // only one side has a spacing
    EXPECT_EQ(mid.fontWeight, 600);    // 5.5 steps round up
    EXPECT_EQ(mid.fontFamily, QStringLiteral("B"));
    EXPECT_EQ(TextStyle::lerp(b, a, 1.0).letterSpacing, 1.0); // a side without a value takes the other's
    TextStyle spaced = a;
    // A spacing of 0.0 is a value, unlike an empty one. With the field empty, the blend at 0.0
    // would take the 1.0 of the other side and no longer equal its start.
    spaced.letterSpacing = 0.0;
    EXPECT_EQ(TextStyle::lerp(spaced, b, 0.0), spaced);
    EXPECT_EQ(TextStyle::lerp(spaced, b, 1.0), b);
}

TEST(TextScaler, PrintsItsFactor)
{
    EXPECT_EQ(TextScaler{}.toString(), QStringLiteral("linear (1.0x)"));
    EXPECT_EQ(TextScaler{1.25}.scale(16), 20.0);
}

struct Tint {
    double amount = 0;
    // Without a counterpart the value stays as it is. From 0 towards 1 at 0.25 this gives 0 + (1 -
    // 0) * 0.25 = 0.25.
    Tint lerp(const Tint* other, double t) const { return other ? Tint{amount + (other->amount - amount) * t} : *this; }
    bool operator==(const Tint&) const = default;
};
struct Mark {
    int id = 0;
    // An id can't be blended, so it switches whole once t reaches 0.5.
    Mark lerp(const Mark* other, double t) const { return other && t >= 0.5 ? *other : *this; }
    bool operator==(const Mark&) const = default;
};

TEST(ThemeExtensions, FindsByTypeAndInterpolatesEachTowardsItsCounterpart)
{
    const ThemeExtensions a = ThemeExtensions().with(Tint{0}).with(Mark{1});
    const ThemeExtensions b = ThemeExtensions().with(Tint{1});
    EXPECT_EQ(a.get<Tint>()->amount, 0);
    EXPECT_EQ(b.get<Mark>(), nullptr);
    const ThemeExtensions mid = a.lerp(b, 0.25);
    EXPECT_EQ(mid.get<Tint>()->amount, 0.25);
    EXPECT_EQ(mid.get<Mark>()->id, 1); // nothing to move towards: unchanged
    EXPECT_EQ(a.with(Tint{0}), a);
    EXPECT_NE(a, a.with(Tint{0.5}));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.with(Tint{0.5}).get<Tint>()->amount, 0.5); // replaced, not added
}

} // namespace
} // namespace qb
