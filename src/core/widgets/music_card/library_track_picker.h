#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/music_card/track_row.h"
#include "features/library/models/library_share.h"

#include <QList>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace qb {

// The library's shares to choose one from: a row per share, in the given order, each showing the media
// as the track lens shows it; a tap hands that share to the pick callback.
class LibraryTrackPicker : public QWidget {
    Q_OBJECT
public:
    using OnPick = std::function<void(const LibraryShare& share)>;

    LibraryTrackPicker(QList<LibraryShare> shares, OnPick onPick, QWidget* parent = nullptr);

    const QList<TrackRow*>& rows() const { return _rows; }

    // A share's media as a row shows it here, for `view` (below a track lens and localisations); other
    // lists of library items show them alike.
    static TrackRow::Content rowContent(const Media& media, const QWidget* view);

private:
    void build(const AppLocalizations& texts);

    QList<LibraryShare> _shares;
    OnPick _onPick;
    QVBoxLayout* _column;
    QList<TrackRow*> _rows;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
