#include "core/app/theme/kit_theme_bridge.h"

#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"

#include <iterator>

namespace qb {

namespace {

KitColors kitColors(const ColorScheme& scheme)
{
    return {.brightness = scheme.brightness,
            .background = scheme.surfaceContainerLowest.value_or(scheme.surface),
            .foreground = scheme.onSurface,
            .primary = scheme.primary,
            .primaryForeground = scheme.onPrimary,
            .secondary = scheme.secondary,
            .secondaryForeground = scheme.onSecondary,
            .muted = scheme.secondaryContainer.value_or(scheme.secondary),
            .mutedForeground = scheme.onSurfaceVariant.value_or(scheme.onSurface),
            .destructive = scheme.error,
            .destructiveForeground = scheme.onError,
            .error = scheme.error,
            .errorForeground = scheme.onError,
            .card = scheme.surfaceContainer.value_or(scheme.surface),
            .border = scheme.outlineVariant,
            .barrier = scheme.scrim.value_or(Qt::black)};
}

TextStyle recolored(TextStyle style, const QColor& color)
{
    style.color = color;
    return style;
}

KitFormFieldStyle formFieldStyle(const AppTextTones& tones, const KitColors& colors)
{
    const TextStyle& label = tones.muted.labelLarge;
    const TextStyle& description = tones.muted.labelMedium;
    const TextStyle& error = tones.destructive.labelMedium;
    return {.label = label,
            .labelError = recolored(label, colors.error),
            .labelDisabled = recolored(label, colors.disable(*label.color)),
            .labelDisabledError = recolored(label, colors.disable(colors.error)),
            .description = description,
            .descriptionDisabled = recolored(description, colors.disable(*description.color)),
            .error = error,
            .errorDisabled = recolored(error, colors.disable(*error.color))};
}

} // namespace

KitTheme KitThemeBridge::derive(const AppTheme& theme)
{
    const ColorScheme& scheme = theme.colorScheme;
    const bool touch = theme.paddedTapTargets;
    const KitColors colors = kitColors(scheme);

    KitTypeface typeface = KitTypeface::inherit(colors, touch, theme.fontFamily);
    typeface.md = theme.textTheme.bodyMedium;
    const KitTypography typography{typeface, typeface};

    const KitStyle style{formFieldStyle(theme.extension<AppTextTones>(), colors)};
    const QString label = QStringLiteral("lark_moor/") +
                          (scheme.brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light"));
    KitTheme kit = KitTheme::inherit(colors, touch, typography, style, label);

    const QColor high = scheme.surfaceContainerHigh.value_or(scheme.surface);
    KitColors floating = colors;
    floating.border = scheme.outline;
    floating.card = high;
    kit.popoverMenuStyle = KitPopoverMenuStyle::inherit(floating, touch, typography);

    const KitDecoration floatingSurface{high, AppShapes::of(16, BorderSide{scheme.outline, 1}), {}};
    kit.popoverStyle.decoration = floatingSurface;
    kit.tooltipStyle.decoration = floatingSurface;

    const QColor selected = AppPalette::selected(scheme, scheme.surfaceContainer.value_or(scheme.surface));
    for (KitTileStyle* tile : {&kit.tileStyle, &kit.tileGroupTileStyle}) {
        tile->hoveredFill = high;
        tile->selectedFill = selected;
    }
    return kit;
}

std::shared_ptr<const KitTheme> KitThemeBridge::toKitTheme(const std::shared_ptr<const AppTheme>& theme)
{
    for (const Slot* slot : {&_light, &_dark}) {
        if (slot->theme == theme)
            return slot->kit;
    }
    auto kit = std::make_shared<const KitTheme>(derive(*theme));
    ++_derivations;
    (theme->brightness() == Brightness::dark ? _dark : _light) = Slot{theme, kit};
    return kit;
}

std::shared_ptr<const KitTheme> KitThemeBridge::kitThemeOf(const std::shared_ptr<const AppTheme>& theme)
{
    const auto found = _seen.find(theme.get());
    if (found != _seen.end() && found->second.theme.lock() == theme)
        return found->second.kit;
    auto kit = toKitTheme(theme);
    std::erase_if(_seen, [](const auto& entry) { return entry.second.theme.expired(); });
    _seen[theme.get()] = Seen{theme, kit};
    return kit;
}

} // namespace qb
