#pragma once

#include "core/widgets/scroll/scroll_edge_dissolve.h"
#include "features/library/scope/library_scope.h"
#include "features/library/screens/library_feed_row.h"
#include "toolkit/scroll/keyed_rows.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class AnchoredFeed;
class DissolveGround;
class LibraryEmptyState;
class WaveformEdgeRefresh;

using LibraryFeedRows = KeyedRows<LibraryFeedEntry, LibraryFeedRow>;

// The library's feed once there is something to show: the arrivals above the anchor (the newest on top),
// then the live shares, or the archive in its date groups, or the fitting empty state. Rows are made only
// near the viewport. Pulling at the top runs `refresh`.
class LoadedLibrary : public QWidget {
    Q_OBJECT
public:
    LoadedLibrary(double topInset, std::function<QCoro::Task<>()> refresh, std::function<void()> clearSearch,
                  QWidget* parent = nullptr);

    // What the feed keeps clear before its anchor. With `shelfTop`, ground across the width from there down
    // to the inset, which the content scrolls under as under the header: the new-arrivals pill floats on
    // it and covers no card.
    void setTopInset(double topInset, std::optional<double> shelfTop = std::nullopt);

    AnchoredFeed* feed() const { return _feed; }
    WaveformEdgeRefresh* edgeRefresh() const { return _edgeRefresh; }
    LibraryFeedRows* arrivals() const { return _arrivals; }
    LibraryFeedRows* live() const { return _live; }
    LibraryFeedRows* archive() const { return _archive; }
    // The empty state while the feed is empty, else none.
    LibraryEmptyState* emptyState() const;
    // The ground under the pill while it shows, else none.
    DissolveGround* shelf() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply(const LibraryState& state);
    // Groups the archive again when the day is no longer the one its groups count from.
    void lookAtTheDay();
    void placeShelf();
    LibraryFeedRows* rows(bool archived);

    std::function<void()> _clearSearch;
    LibraryFeedRows* _arrivals;
    LibraryFeedRows* _live;
    LibraryFeedRows* _archive;
    LibraryEmptyState* _empty;
    AnchoredFeed* _feed;
    WaveformEdgeRefresh* _edgeRefresh;
    DissolveGround* _shelf;
    double _topInset;
    std::optional<double> _shelfTop;
    // The day the archive's groups count from.
    QDate _groupedDay;
    ScopeLink<LibraryScope> _library;
    ScopeLink<ScrollEdgeDissolve> _dissolve;
};

} // namespace qb
