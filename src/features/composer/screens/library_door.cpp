/*
 * Builds a tappable row from an icon, a translated label and a chevron, and hands the tap to the
 * function given by the caller. The localization link sets the label's text, which is empty until
 * then.
 */
#include "features/composer/screens/library_door.h"

#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme_context.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/composer_glyphs.h"

#include <QHBoxLayout>

namespace qb {

namespace {

constexpr qreal kDoorIconSize = 16;
constexpr qreal kChevronSize = 14;

} // namespace

LibraryDoor::LibraryDoor(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      _label(new KitText({},
                         [this](const KitTheme&) {
                             return AppTextEmphasis::emphasized(AppThemeContext::textTheme(this).labelLarge);
                         })),
      _area(nullptr), _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          _label->setText(ComposerTexts::fromYourLibrary(scope.localizations().language()));
          // Another language gives a text of another width, so the layout has to ask for the size
          // again.
          _label->updateGeometry();
      })
{
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    row->addWidget(new KitIcon(ComposerGlyphs::library, kDoorIconSize), 0, Qt::AlignVCenter);
    row->addWidget(_label, 0, Qt::AlignVCenter);
    row->addWidget(new KitIcon(ComposerGlyphs::chevron, kChevronSize), 0, Qt::AlignVCenter);
    _area = new TappableArea(std::move(onTap), body, 8, std::nullopt, false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_area);
    // The stretch takes the spare width, so the tap area keeps to its content at the start and the
    // empty space beside it takes no tap.
    layout->addStretch();
}

} // namespace qb
