/*
 * Turns a media item into the texts, text styles and glyph that a card or row displays. What the
 * item carries wins; where a name is missing, a text is chosen by whether its resolution failed.
 * Most functions read the item exactly as given, so a caller who wants the lens's view passes it
 * through asShown first and hands the result to the others.
 */
#include "core/widgets/music_card/media_display.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/theme/app_theme_context.h"
#include "core/utils/formatting/date_formatter.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/lucide_glyphs.h"

namespace qb {

QString MediaDisplay::title(const Media& media, const AppLocalizations& texts)
{
    // A name is used whatever the status, so even a failed item keeps the name it has.
    if (media.name())
        return *media.name();
    return WidgetTexts::mediaTitle(media.kind(), media.status() == MediaStatus::failed, texts.language());
}

QString MediaDisplay::subtitle(const Media& media, const AppLocalizations& texts)
{
    if (media.artistName())
        return *media.artistName();
    return WidgetTexts::mediaSubtitle(media.status() == MediaStatus::failed, texts.language());
}

TextStyle MediaDisplay::titleStyle(const Media& media, const QWidget* view, StylePick pick)
{
    // A failed item is muted here like a pending one; the destructive colour is left to
    // subtitleStyle.
    const TextTheme& theme =
        media.status() == MediaStatus::ready ? AppThemeContext::textTheme(view) : AppThemeContext::textMuted(view);
    // The pick is a pointer to member, so one function serves every text size of the theme.
    return theme.*pick;
}

TextStyle MediaDisplay::subtitleStyle(const Media& media, const QWidget* view, StylePick pick)
{
    const TextTheme& theme = media.status() == MediaStatus::failed ? AppThemeContext::textDestructive(view)
                                                                   : AppThemeContext::textMuted(view);
    return theme.*pick;
}

std::optional<QString> MediaDisplay::facts(const Media& media, const AppLocalizations& texts)
{
    if (const Track* track = media.track()) {
        if (!track->durationSeconds)
            return std::nullopt;
        return DateFormatter::formatDurationSeconds(*track->durationSeconds);
    }
    const Album* album = media.album();
    if (!album->trackCount)
        return std::nullopt;
    QString count = texts.albumTrackCount(int(*album->trackCount));
    // The count was checked first, so a release date without a count gives nothing. With a date in
    // 2019 the result is the count text followed by " · 2019".
    if (!album->releaseDate)
        return count;
    return count + QStringLiteral(" · ") + QString::number(album->releaseDate->year());
}

char32_t MediaDisplay::factsGlyph(const Media& media)
{
    return media.kind() == MediaKind::album ? LucideGlyph::disc : LucideGlyph::clock;
}

Media MediaDisplay::asShown(const Media& media, const QWidget* view)
{
    return media.through(TrackLensScope::platformOf(view));
}

} // namespace qb
