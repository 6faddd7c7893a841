/*
 * Builds the back arrow button and relabels it whenever the localisations change.
 */
#include "core/widgets/scroll/screen_header_back_button.h"

#include "core/widgets/skin_tap_target.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/lucide_glyphs.h"
#include "toolkit/navigation/app_navigator_widget.h"

namespace qb {

namespace {

constexpr char32_t kBackArrowGlyph = LucideGlyph::arrowLeft;

} // namespace

// The first label takes its language from the parent, since this widget does not exist yet while
// the base's arguments are evaluated.
ScreenHeaderBackButton::ScreenHeaderBackButton(std::function<void()> onPressed, QWidget* parent)
    : SkinGlyphButton(kBackArrowGlyph, WidgetTexts::back(AppLocalizationsScope::languageAt(parent)), {}, parent),
      _localizations(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          setLabel(WidgetTexts::back(scope.localizations().language()));
      })
{
    // An empty function counts as no handler and selects the navigator pop.
    if (onPressed)
        setOnTap(std::move(onPressed));
    else
        setOnTap([this] { AppNavigatorWidget::pop(this); });
}

} // namespace qb
