/*
 * Follows a theme from its assembly to the widgets that read it: AppTheme::of builds one from
 * brightness and density, lerp blends two, ThemeScope fades from one to the next, and
 * AppThemeContext finds the values above a view. The fade tests drive a fake clock, so frames pass
 * only when time is advanced. Many checks compare pointers on purpose, because a settled scope
 * must return the very object it was given, not an equal copy.
 */
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/theme_scope.h"
#include "morph/theme/morph_theme.h"
#include "support/fake_time.h"
#include "support/platform/fake_motion_settings.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

TEST(AppTheme, AssemblesSchemeTypographyAndExtensions)
{
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        // Compact density is passed with both brightnesses, which shows that the density is stored
        // as given and does not depend on the colours.
        const auto theme = AppTheme::of(brightness, VisualDensity{-2, -2});
        const ColorScheme& scheme = theme->colorScheme;
        EXPECT_EQ(theme->brightness(), brightness);
        EXPECT_EQ(theme->scaffoldBackgroundColor, scheme.surface);
        EXPECT_EQ(theme->visualDensity, (VisualDensity{-2, -2}));
        EXPECT_EQ(theme->fontFamily, QStringLiteral("SourceCodePro"));
        EXPECT_EQ(theme->textTheme.bodyMedium.color, scheme.onSurface);

        // Extensions are looked up by type. Their colours must come from the same scheme as the
        // rest of the theme, or the parts would drift apart when the scheme changes.
        const auto& morph = theme->extension<MorphTheme>();
        EXPECT_EQ(morph.shadowColor.alpha(), 0);
        EXPECT_EQ(morph.scrimColor, *scheme.scrim);
        EXPECT_EQ(morph.skinStyle, MorphSkinStyle::ink());

        const auto& ink = theme->extension<AppInk>();
        const auto& tones = theme->extension<AppTextTones>();
        EXPECT_EQ(tones.muted.bodySmall.color, scheme.onSurfaceVariant);
        EXPECT_EQ(tones.destructive.titleLarge.color, scheme.error);
        // The tertiary tone takes its colour from the ink extension, not from the colour scheme as
        // the muted and destructive tones do.
        EXPECT_EQ(tones.tertiary.labelSmall.color, ink.tertiary);
        EXPECT_EQ(tones.muted.bodySmall.fontSize, 13.0);
    }
    const auto light = AppTheme::of(Brightness::light, {});
    EXPECT_EQ(light->extension<AppInk>(),
              (AppInk{QColor::fromRgba(0xFFEFEFEF), QColor::fromRgba(0xFFEFEFEF), QColor::fromRgba(0xFFA8A8A8)}));
    EXPECT_EQ(AppTheme::of(Brightness::dark, {})->extension<AppInk>().tertiary, QColor::fromRgba(0xFF606060));
    EXPECT_EQ(ColorScheme::light().outline.rgba(), 0x26000000u);
    EXPECT_EQ(ColorScheme::dark().scrim->rgba(), 0x7A000000u);
    // Two calls build equal but separate objects.
    EXPECT_EQ(*light, *AppTheme::of(Brightness::light, {}));
    // Comparing the shared pointers compares addresses, where the line above compares contents.
    EXPECT_NE(light, AppTheme::of(Brightness::light, {}));
    // A theme without the extensions is a wiring fault.
    EXPECT_THROW(AppTheme{}.extension<AppInk>(), std::logic_error);
}

TEST(AppTheme, InterpolatesEverythingBetweenLightAndDark)
{
    const auto light = AppTheme::of(Brightness::light, {0, 0});
    const auto dark = AppTheme::of(Brightness::dark, {-2, -2});
    const AppTheme mid = AppTheme::lerp(*light, *dark, 0.5);
    // Brightness cannot be blended, so it switches; at exactly one half it is already that of the
    // dark theme.
    EXPECT_EQ(mid.brightness(), Brightness::dark);
    EXPECT_EQ(mid.visualDensity, (VisualDensity{-1, -1}));
    // The red channel goes halfway from 250 to 10, which is 130.
    EXPECT_NEAR(mid.colorScheme.surface.redF() * 255, (0xFA + 0x0A) / 2.0, 0.01);
    const auto& morph = mid.extension<MorphTheme>();
    // Alpha goes from 51 to 122, so the middle is 86.5. The tolerance of 0.01 means the blend must
    // not be rounded to whole 8-bit steps.
    EXPECT_NEAR(morph.scrimColor.alphaF() * 255, (0x33 + 0x7A) / 2.0, 0.01);
    EXPECT_EQ(morph.skinStyle, MorphSkinStyle::ink());
    EXPECT_NEAR(mid.extension<AppInk>().tertiary.redF() * 255, (0xA8 + 0x60) / 2.0, 0.01);
    // At both ends the blend equals its input in every compared field, so a fade starts and
    // finishes without a jump.
    EXPECT_EQ(AppTheme::lerp(*light, *dark, 0.0), *light);
    EXPECT_EQ(AppTheme::lerp(*light, *dark, 1.0), *dark);
}

TEST(ThemeScope, FadesANewThemeInFrameByFrame)
{
    // Declared before the host so that it is destroyed after it; the scope is a child of the host
    // and goes with it.
    FakeTime time;
    QWidget host;
    const auto light = AppTheme::of(Brightness::light, {});
    const auto dark = AppTheme::of(Brightness::dark, {});
    auto* scope = new ThemeScope(&host, light);
    std::vector<double> reds;
    int settled = 0;
    QObject::connect(scope, &ThemeScope::themeChanged,
                     [&] { reds.push_back(scope->theme()->colorScheme.surface.redF() * 255); });
    QObject::connect(scope, &ThemeScope::themeSettled, [&] { ++settled; });

    scope->setTheme(dark);
    // The target changes at once, while theme() still moves towards it frame by frame.
    EXPECT_EQ(scope->target(), dark);
    // Six frames of 16 ms, not yet half of the fade. The scope now holds a blend that is neither
    // of the two themes.
    time.advance(96ms);
    EXPECT_EQ(settled, 0);
    const auto midway = scope->theme();
    EXPECT_NE(midway, light);
    EXPECT_NE(midway, dark);
    // 96 + 104 = 200 ms, exactly the length of the fade.
    time.advance(104ms);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(scope->theme(), dark); // the target object itself, for the per-object caches
    // One change per 16 ms frame over 200 ms, each darker than the last.
    EXPECT_GE(reds.size(), 12u);
    // 200 / 16 = 12.5 frames, so the range leaves room for how the first and last frames fall.
    EXPECT_LE(reds.size(), 14u);
    // Read backwards the values must rise, which means the surface does not get lighter at any
    // point in the fade.
    EXPECT_TRUE(std::is_sorted(reds.rbegin(), reds.rend()));
    EXPECT_NEAR(reds.back(), 0x0A, 1e-6);

    // Nothing runs once settled, and an equal theme changes nothing.
    const auto count = reds.size();
    time.advance(100ms);
    // This is a new object with equal contents. The scope compares by value and starts no fade, so
    // theme() is still the earlier dark object.
    scope->setTheme(AppTheme::of(Brightness::dark, {}));
    time.advance(300ms);
    EXPECT_EQ(reds.size(), count);
    EXPECT_EQ(scope->theme(), dark);
}

TEST(ThemeScope, ARunningFadeTurnsFromWhereItIs)
{
    FakeTime time;
    QWidget host;
    const auto light = AppTheme::of(Brightness::light, {});
    auto* scope = new ThemeScope(&host, light);
    scope->setTheme(AppTheme::of(Brightness::dark, {}));
    time.advance(96ms);
    const double midway = scope->theme()->colorScheme.surface.redF();
    // The way back starts from the blend on screen, not from the dark target that was not reached.
    scope->setTheme(light);
    time.advance(16ms);
    // One frame later the surface is lighter than at the turn but still short of light, which
    // rules out both a jump back and a restart from dark.
    EXPECT_GT(scope->theme()->colorScheme.surface.redF(), midway);
    EXPECT_LT(scope->theme()->colorScheme.surface.redF() * 255, 0xFA);
    // The return has now had 216 ms, more than a whole fade, so it has settled on the original
    // light object.
    time.advance(200ms);
    EXPECT_EQ(scope->theme(), light);
}

TEST(ThemeScope, AThemeKeptFromThemeOfOutlivesTheFramesOfATransition)
{
    FakeTime time;
    QWidget host;
    auto* view = new QWidget(&host);
    const auto light = AppTheme::of(Brightness::light, {});
    auto* scope = new ThemeScope(&host, light);
    scope->setTheme(AppTheme::of(Brightness::dark, {}));
    time.advance(16ms);
    // A blend that only the transition holds; a reference from of() would die with the next frame.
    const std::shared_ptr<const AppTheme> kept = ThemeScope::themeOf(view);
    EXPECT_EQ(kept, scope->theme());
    EXPECT_NE(kept, light);
    // This reference points into the kept theme and stays valid because the shared pointer holds
    // that theme. The colour is copied to have something to compare with later.
    const TextStyle& style = kept->textTheme.bodyMedium;
    const QColor blended = *style.color;

    // Two more frames replace the scope's blend, yet the kept one must still read the same.
    time.advance(32ms);
    EXPECT_NE(scope->theme(), kept);
    EXPECT_EQ(*style.color, blended);
    EXPECT_EQ(style.fontSize, 14.0);
    EXPECT_EQ(style.fontFamily, QStringLiteral("SourceCodePro"));
}

TEST(ThemeScope, UnderReducedMotionTheNewThemeIsInPlaceAtOnce)
{
    FakeTime time;
    FakeMotionSettings motion;
    // The fake is in force while this object lives. It has to be installed, and the motion setting
    // made, before the theme is changed.
    ServiceOverride<MotionSettings> installed(motion);
    motion.setDisableAnimations(true);
    QWidget host;
    auto* scope = new ThemeScope(&host, AppTheme::of(Brightness::light, {}));
    int changes = 0;
    int settled = 0;
    QObject::connect(scope, &ThemeScope::themeChanged, [&] { ++changes; });
    QObject::connect(scope, &ThemeScope::themeSettled, [&] { ++settled; });
    const auto dark = AppTheme::of(Brightness::dark, {});
    scope->setTheme(dark);
    // No time is advanced: the change happens inside setTheme, with one themeChanged and one
    // themeSettled and no blends in between.
    EXPECT_EQ(scope->theme(), dark);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settled, 1);
}

TEST(AppThemeContext, ReadsTheThemeAndDensityAboveTheView)
{
    QWidget root;
    auto* page = new QWidget(&root);
    auto* view = new QWidget(page);
    // Caught by hand rather than with EXPECT_THROW because the text of the error is checked too.
    try {
        AppThemeContext::textTheme(view);
        FAIL() << "no error";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No ThemeScope widget ancestor found."));
    }

    // The scope is added after the view was built and is still found, so the lookup must happen at
    // the time of the call.
    new ThemeScope(&root, AppTheme::of(Brightness::dark, visualDensityOf(AppDensity::compact)));
    const ColorScheme dark = ColorScheme::dark();
    EXPECT_EQ(AppThemeContext::textTheme(view).bodyLarge.color, dark.onSurface);
    EXPECT_EQ(AppThemeContext::textMuted(view).bodyLarge.color, dark.onSurfaceVariant);
    EXPECT_EQ(AppThemeContext::textDestructive(view).bodyLarge.color, dark.error);
    EXPECT_EQ(AppThemeContext::textTertiary(view).bodyLarge.color, QColor::fromRgba(0xFF606060));
    EXPECT_EQ(AppThemeContext::ink(view).hover, QColor::fromRgba(0xFF282828));
    // Checked with ASSERT because the next line dereferences the pointer.
    ASSERT_NE(MorphTheme::maybeOf(view), nullptr);
    EXPECT_EQ(MorphTheme::maybeOf(view)->scrimColor, *dark.scrim);

    // No density scope: the theme's visual density decides.
    EXPECT_FALSE(AppDensityScope::maybeOf(view).has_value());
    // The theme was built with compact density, -2 in both directions, which gives 40.
    EXPECT_EQ(AppThemeContext::tapZone(view), 40);
    // The density scope sits on the page, between the view and the root, and takes precedence over
    // the density of the theme: 48 instead of 40.
    auto* density = new AppDensityScope(page, AppDensity::comfortable);
    EXPECT_EQ(AppDensityScope::maybeOf(view), AppDensity::comfortable);
    EXPECT_EQ(AppThemeContext::tapZone(view), 48);
    int changes = 0;
    QObject::connect(density, &AppDensityScope::densityChanged, [&] { ++changes; });
    density->setDensity(AppDensity::compact);
    // Setting the same density again emits nothing, so listeners are not made to lay out twice.
    density->setDensity(AppDensity::compact);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(AppThemeContext::tapZone(view), 40);
}

} // namespace
} // namespace qb
