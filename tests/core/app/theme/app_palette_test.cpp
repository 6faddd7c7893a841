#include "core/app/theme/app_palette.h"
#include "core/app/theme/color_scheme.h"
#include "toolkit/color_math.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

const char* const vibeNames[] = {"sadness", "peacefulness", "tenderness", "joy", "power", "tension"};

// Vibe by its position in the enumeration (sadness … tension).
Vibe vibe(int index)
{
    return static_cast<Vibe>(index);
}

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// The ink of a vibe on a background where it must be shifted: it reaches the contrast, and the colour
// one bisection step closer to the vibe's own does not.
void expectShiftedJustEnough(int index, const QColor& background, const QColor& target)
{
    const double shift = AppPalette::vibeInkShift(vibe(index), background);
    const QColor candidate = AppPalette::vibeCandidate(vibe(index), background);
    const QColor ink = AppPalette::vibeInk(vibe(index), background);
    EXPECT_GT(shift, 0.0) << vibeNames[index];
    EXPECT_LT(contrastRatio(candidate, background), AppPalette::vibeContrast) << vibeNames[index];
    EXPECT_EQ(ink, AppPalette::mixTowards(candidate, target, shift)) << vibeNames[index];
    EXPECT_GE(contrastRatio(ink, background), AppPalette::vibeContrast) << vibeNames[index];
    const QColor oneStepLess = AppPalette::mixTowards(candidate, target, shift - 1.0 / 65536);
    EXPECT_LT(contrastRatio(oneStepLess, background), AppPalette::vibeContrast) << vibeNames[index];
}

TEST(VibeInk, KeepsTheVibeColoursOnTheThemeSurfaces)
{
    const QRgb onLight[] = {0xFF393C54, 0xFF8D875A, 0xFFB17861, 0xFFA48104, 0xFFC37206, 0xFFA84442};
    const QRgb onDark[] = {0xFF626680, 0xFFF0EABA, 0xFFFEC0A7, 0xFFFDCE3F, 0xFFF6972F, 0xFFAB4744};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(AppPalette::vibeInk(vibe(i), argb(0xFFFAFAFA)), argb(onLight[i])) << vibeNames[i];
        EXPECT_EQ(AppPalette::vibeInkShift(vibe(i), argb(0xFFFAFAFA)), 0.0) << vibeNames[i];
        EXPECT_EQ(AppPalette::vibeInk(vibe(i), argb(0xFF0A0A0A)), argb(onDark[i])) << vibeNames[i];
    }
}

TEST(VibeInk, ShiftsTooFaintColoursJustFarEnough)
{
    // On the light container grey: peacefulness, tenderness, joy and power darken; sadness and tension keep theirs.
    const QColor lightGrey = argb(0xFFF0F0F0);
    for (int i : {1, 2, 3, 4})
        expectShiftedJustEnough(i, lightGrey, Qt::black);
    EXPECT_EQ(AppPalette::vibeInk(vibe(0), lightGrey), argb(0xFF393C54));
    EXPECT_EQ(AppPalette::vibeInk(vibe(5), lightGrey), argb(0xFFA84442));

    // On the dark container grey: sadness and tension lighten; the other four keep theirs.
    const QColor darkGrey = argb(0xFF121212);
    for (int i : {0, 5})
        expectShiftedJustEnough(i, darkGrey, Qt::white);
    for (int i : {1, 2, 3, 4})
        EXPECT_EQ(AppPalette::vibeInkShift(vibe(i), darkGrey), 0.0) << vibeNames[i];
}

TEST(VibeInk, ABackgroundCountsAsLightOnlyAboveTheThreshold)
{
    // Greys either side of relative luminance 0.179 (0x75 ≈ 0.1779, 0x76 ≈ 0.1812).
    const QColor justDark(0x75, 0x75, 0x75);
    const QColor justLight(0x76, 0x76, 0x76);
    ASSERT_LE(relativeLuminance(justDark), AppPalette::lightLuminance);
    ASSERT_GT(relativeLuminance(justLight), AppPalette::lightLuminance);
    EXPECT_EQ(AppPalette::vibeCandidate(vibe(3), justDark), argb(0xFFFDCE3F));
    EXPECT_EQ(AppPalette::vibeCandidate(vibe(3), justLight), argb(0xFFA48104));
    // Neither candidate reads on mid grey: the light one goes to white, the dark one to black.
    EXPECT_GE(contrastRatio(AppPalette::vibeInk(vibe(0), justDark), justDark), 3.5);
    EXPECT_GE(contrastRatio(AppPalette::vibeInk(vibe(0), justLight), justLight), 3.5);
}

TEST(AppPalette, WashTintAndSelected)
{
    struct Case {
        QColor result;
        QRgb expected;
    };
    const ColorScheme light = ColorScheme::light();
    const ColorScheme dark = ColorScheme::dark();
    const Case cases[] = {
        // error red at 0.16 over the light surface: (0.16·E7 + 0.84·FA, 0.84·FA, 0.16·0B + 0.84·FA)
        {AppPalette::wash(argb(0xFFE7000B), argb(0xFFFAFAFA)), 0xFFF7D2D4},
        {AppPalette::tint(argb(0xFFE7000B), argb(0xFFFAFAFA)), 0xFFF8E6E7},
        {AppPalette::selected(light, *light.surfaceContainer), 0xFFCDCDCE},
        {AppPalette::selected(dark, *dark.surfaceContainer), 0xFF343434},
        {AppPalette::wash(dark.error, dark.surface), 0xFF311819},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result.rgba(), c.expected) << std::hex << c.expected;
    // The wash is exact, not rounded to 8 bits first.
    const QColor wash = AppPalette::wash(argb(0xFFE7000B), argb(0xFFFAFAFA));
    EXPECT_NEAR(wash.redF() * 255, 0.16 * 0xE7 + 0.84 * 0xFA, 0.01);
}

} // namespace
} // namespace qb
