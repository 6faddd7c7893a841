#pragma once

#include "core/app/theme/text_theme.h"
#include "core/data/models/media.h"

#include <QString>
#include <optional>

class QWidget;

namespace qb {

class AppLocalizations;

// The texts of a media item in every state of its resolution, and the item as the lens shows it.
struct MediaDisplay {
    using StylePick = TextStyle TextTheme::*;

    static QString title(const Media& media, const AppLocalizations& texts);
    static QString subtitle(const Media& media, const AppLocalizations& texts);
    // `pick` of the theme's text styles when the item is ready, else of the muted ones.
    static TextStyle titleStyle(const Media& media, const QWidget* view, StylePick pick);
    // `pick` of the destructive text styles when the item failed, else of the muted ones.
    static TextStyle subtitleStyle(const Media& media, const QWidget* view, StylePick pick);
    // A track's duration, or an album's track count and release year; none without them.
    static std::optional<QString> facts(const Media& media, const AppLocalizations& texts);
    static char32_t factsGlyph(const Media& media);
    // The item through the lens above `view`; throws ScopeError without a lens.
    static Media asShown(const Media& media, const QWidget* view);
};

} // namespace qb
