/*
 * Wraps one kit icon button in a fixed-size widget and colours its icon from the theme in scope,
 * during construction and again when the theme changes.
 */
#include "core/widgets/music_card/feed_action_button.h"

#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_tooltip.h"

#include <QHBoxLayout>

namespace qb {

FeedActionButton::FeedActionButton(char32_t icon, std::function<void()> onPressed, const QString& tooltip,
                                   QWidget* parent)
    : QWidget(parent), _button(new KitIconButton(KitButton::Variant::ghost, icon, iconSize, tooltip)),
      _tooltip(new KitTooltip(_button, tooltip, 4)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); })
{
    _button->setOnPressed(std::move(onPressed));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_button);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    refresh();
}

void FeedActionButton::refresh()
{
    // A scheme without an on-surface-variant colour falls back to on-surface; with no theme in
    // scope the icon keeps the colour it already has.
    if (const ThemeScope* theme = _theme.get()) {
        const ColorScheme& scheme = theme->theme()->colorScheme;
        _button->icon()->setColor(scheme.onSurfaceVariant.value_or(scheme.onSurface));
    }
}

} // namespace qb
