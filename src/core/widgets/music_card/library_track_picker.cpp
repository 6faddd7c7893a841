/*
 * Shows a column of tappable rows for a list of shares and passes the share of a tapped row to the
 * pick callback. The constructor body sets up an empty column; rows are made in build, which the
 * scope link calls with the current texts.
 */
#include "core/widgets/music_card/library_track_picker.h"

#include "core/widgets/music_card/media_display.h"
#include "core/widgets/tappable_area.h"

#include <QVBoxLayout>

namespace qb {

LibraryTrackPicker::LibraryTrackPicker(QList<LibraryShare> shares, OnPick onPick, QWidget* parent)
    : QWidget(parent), _shares(std::move(shares)), _onPick(std::move(onPick)), _column(new QVBoxLayout(this)),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) { build(scope.localizations()); })
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

TrackRow::Content LibraryTrackPicker::rowContent(const Media& media, const QWidget* view)
{
    // The lens is applied once, first, so that artwork, texts and styles all describe the same
    // item.
    const Media shown = MediaDisplay::asShown(media, view);
    const AppLocalizations& texts = AppLocalizations::of(view);
    return {.artworkUrl = shown.artworkUrl(),
            .title = MediaDisplay::title(shown, texts),
            .subtitle = MediaDisplay::subtitle(shown, texts),
            .titleStyle = MediaDisplay::titleStyle(shown, view, &TextTheme::labelLarge),
            .subtitleStyle = MediaDisplay::subtitleStyle(shown, view, &TextTheme::labelMedium)};
}

// Rows are made again in the new language; their texts are fixed once made.
void LibraryTrackPicker::build(const AppLocalizations&)
{
    // Deleting a widget takes it out of its layout too, so only the list of pointers is left to
    // clear.
    qDeleteAll(_rows);
    _rows.clear();
    for (const LibraryShare& share : std::as_const(_shares)) {
        // The share is captured by value, so the tap does not depend on the loop's reference.
        auto* row = new TrackRow(rowContent(share.media, this), [this, share] {
            if (_onPick)
                _onPick(share);
        });
        _column->addWidget(row);
        _rows.append(row);
    }
}

} // namespace qb
