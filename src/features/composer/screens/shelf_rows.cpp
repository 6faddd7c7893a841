/*
 * Turns a recent play, a library share or a catalogue hit into the content of a track row. The
 * functions keep no state; each builds a subtitle from parts joined by one separator, with
 * translated words where needed.
 */
#include "features/composer/screens/shelf_rows.h"

#include "core/app/l10n/app_localizations.h"
#include "core/utils/formatting/date_formatter.h"
#include "core/widgets/music_card/library_track_picker.h"
#include "core/widgets/music_card/person_display.h"
#include "features/composer/composer_texts.h"

#include <QStringList>

namespace qb {

namespace {

const QString kJoin = QStringLiteral(" · ");

} // namespace

TrackRow::Content ShelfRows::recent(const LastfmRecentTrack& track, bool busy, const AppLocalizations& texts)
{
    const Language language = texts.language();
    // A play without a time counts as playing now, which also ensures that playedAt holds a value
    // where it is dereferenced below.
    const QString when = track.nowPlaying || !track.playedAt
                             ? ComposerTexts::nowPlaying(language)
                             : DateFormatter::listStamp(*track.playedAt, language, texts.localeName());
    return {.artworkUrl = track.artworkUrl,
            .title = track.trackName,
            .subtitle = track.artistName + kJoin + when,
            .busy = busy};
}

TrackRow::Content ShelfRows::library(const LibraryShare& share, const QWidget* view)
{
    TrackRow::Content content = LibraryTrackPicker::rowContent(share.media, view);
    const AppLocalizations& texts = AppLocalizations::of(view);
    const Language language = texts.language();
    // The id "me" marks the user's own saves, which get a phrase of their own instead of the
    // prefix and a name.
    const QString from = share.from.id == u"me"
                             ? ComposerTexts::yourSaves(language)
                             : ComposerTexts::fromPrefix(language) + PersonDisplay::nameOf(share.from, texts);
    // Appended to the subtitle the picker already made, so its parts stay in front.
    content.subtitle += kJoin + from;
    return content;
}

TrackRow::Content ShelfRows::catalog(const TrackSearchResult& hit, const QHash<QString, QString>& platformNames)
{
    QStringList parts{hit.artistName};
    for (const MediaLink& link : hit.links)
        parts.append(platformNames.value(link.platformId, link.platformId));
    return {.artworkUrl = hit.artworkUrl, .title = hit.name, .subtitle = parts.join(kJoin)};
}

} // namespace qb
