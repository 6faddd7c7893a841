#pragma once

#include "features/library/scope/library_scope.h"
#include "features/library/screens/library_feed_row.h"
#include "toolkit/scroll/keyed_rows.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>

namespace qb {

class AnchoredFeed;
class LibraryEmptyState;
class WaveformEdgeRefresh;

using LibraryFeedRows = KeyedRows<LibraryFeedEntry, LibraryFeedRow>;

// The library's feed once there is something to show: the arrivals above the anchor (the newest on top),
// room for the pill that counts them, then the live shares, or the archive in its date groups, or the fitting empty
// state. Rows are made only near the viewport. Pulling at the top runs `refresh`.
class LoadedLibrary : public QWidget {
    Q_OBJECT
public:
    LoadedLibrary(double topInset, std::function<QCoro::Task<>()> refresh, std::function<void()> clearSearch,
                  QWidget* parent = nullptr);

    void setTopInset(double topInset);

    AnchoredFeed* feed() const { return _feed; }
    WaveformEdgeRefresh* edgeRefresh() const { return _edgeRefresh; }
    LibraryFeedRows* arrivals() const { return _arrivals; }
    LibraryFeedRows* live() const { return _live; }
    LibraryFeedRows* archive() const { return _archive; }
    // The empty state while the feed is empty, else none.
    LibraryEmptyState* emptyState() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PillRoom;

    void apply(const LibraryState& state);
    LibraryFeedRows* rows(bool archived);

    std::function<void()> _clearSearch;
    LibraryFeedRows* _arrivals;
    LibraryFeedRows* _live;
    LibraryFeedRows* _archive;
    LibraryEmptyState* _empty;
    PillRoom* _pillRoom;
    AnchoredFeed* _feed;
    WaveformEdgeRefresh* _edgeRefresh;
    ScopeLink<LibraryScope> _library;
};

} // namespace qb
