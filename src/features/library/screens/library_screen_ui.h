#pragma once

#include "features/library/scope/library_scope.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <stop_token>

namespace qb {

class LibrarySearchHeader;
class LoadedLibrary;
class NewArrivalsPill;
class Notifier;
class ScrollScaffold;
class StatePhaseView;

// The library space's root screen: the feed under the floating search header, with the pill that counts
// new arrivals above the reading position. It searches 400 ms after the last keystroke, refreshes when
// pulled at the top, folds the arrivals in once the top is reached, and scrolls to the top when told by
// `reselection` (the library tab chosen again).
class LibraryScreenUi : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds searchDebounce{400};
    static constexpr double insetGap = 8;

    explicit LibraryScreenUi(Notifier* reselection = nullptr, QWidget* parent = nullptr);
    ~LibraryScreenUi() override;

    ScrollScaffold* scaffold() const { return _scaffold; }
    LibrarySearchHeader* header() const { return _header; }
    NewArrivalsPill* pill() const { return _pill; }
    StatePhaseView* body() const { return _body; }
    // The feed while the screen shows it, else none.
    LoadedLibrary* loaded() const;
    // The header's measured height (or its resting height before the first measurement) plus 8.
    double topInset() const;
    // What the feed keeps clear under the top inset for the pill: its height and a gap while it shows or
    // fades, else 0.
    double pillRoom() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PillLayer;

    void apply(const LibraryState& state);
    void applyInset();
    // Runs `step` on the next turn of the event loop, when the screen is still there.
    void afterFrame(std::function<void(LibraryScreenUi&)> step);
    void jumpToTopAfterFrame();
    void cancelDebounce();

    void _onSearchChanged(const QString& text);
    [[nodiscard]] static QCoro::Task<> _search(QPointer<LibraryScreenUi> self, QString text, quint64 generation,
                                               std::stop_token stop);
    void _clearSearch();
    void _toggleSort();
    void _selectView(LibraryView view);
    [[nodiscard]] static QCoro::Task<> _refresh(QPointer<LibraryScreenUi> self);
    void _onHeaderExtentChanged(double height);
    void _foldSeenArrivals();
    void _onRootReselected();

    std::optional<double> _headerHeight;
    // The pill's room the feed was last given.
    double _room = 0;
    quint64 _searchGeneration = 0;
    std::stop_source _debounce;
    QPointer<Notifier> _reselection;
    LibrarySearchHeader* _header;
    StatePhaseView* _body;
    NewArrivalsPill* _pill;
    PillLayer* _pillLayer;
    ScrollScaffold* _scaffold;
    ScopeLink<LibraryScope> _library;
};

} // namespace qb
