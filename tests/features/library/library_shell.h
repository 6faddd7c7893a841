#pragma once

#include "features/composer/models/composer_intent.h"
#include "features/library/scope/library_scope.h"
#include "support/shell/shell_fixture.h"

#include <QStringList>

namespace qb {

class LibraryFeedRow;
class LibraryItemCard;
class LibraryScreenUi;
class LoadedLibrary;
class MediaActionsSheet;

// The library tab of the signed-in shell, driven through its widgets.
class LibraryShell : public Shell {
protected:
    LibraryScreenUi& screen() const;
    const LibraryState& state() const { return LibraryScope::stateOf(shell); }
    LoadedLibrary* feed() const;
    // To the mail tab and back: the library's visit ends, and the next brings its arrivals.
    void revisit();
    // The next read of the shares (each, for untilRemoved) answers these in place of the back end.
    void answerShares(const QList<LibraryShare>& shares, Times times = Times::once);
    // The built row and card of a share, live or archived.
    LibraryFeedRow* rowOf(const QString& id) const;
    LibraryItemCard* cardOf(const QString& id) const;
    // Opens the card's track sheet with its More button.
    MediaActionsSheet* openTrackSheet(const QString& id);
    // Taps the sheet's action with this label.
    void choose(MediaActionsSheet* sheet, const QString& label);
    // The intent of the composer on show.
    std::optional<ComposerIntent> composerShown() const;
    // The built live rows top to bottom, by share id.
    QStringList liveOutline() const;
    // The archive top to bottom: each group's caption followed by its share ids.
    QStringList archiveOutline() const;
};

} // namespace qb
