/*
 * Stands between the library scope and the widgets that show it: the search header, the feed and
 * the pill. State comes in through `_library` to apply(), which picks the phase, sets the pill's
 * count and ends in applyInset(). What the user does in the header goes the other way, as calls on
 * the scope followed by a jump to the top. The header's height and the pill's room meet in
 * applyInset(), which moves the feed, the pill and the scroll offset together. Work that outlives
 * a call holds the screen by QPointer and looks again after each wait.
 */
#include "features/library/screens/library_screen_ui.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/notifiers/notifier.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/states/state_phase_view.h"
#include "features/library/library_texts.h"
#include "features/library/screens/library_search_header.h"
#include "features/library/screens/loaded_library.h"
#include "features/library/screens/new_arrivals_pill.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_position.h"

#include <QRegion>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qb {

// Holds the pill over the whole screen, taking the pointer only where the pill shows.
class LibraryScreenUi::PillLayer : public QWidget {
public:
    PillLayer(NewArrivalsPill* pill, QWidget* parent = nullptr) : QWidget(parent), _pill(pill)
    {
        // The pill is made without a parent; from here on the layer owns it.
        pill->setParent(this);
    }

    void setTop(double top)
    {
        // Kept as a fraction and rounded in place(), so a later resize places the pill from the
        // exact value.
        _top = top;
        place();
    }
    void place()
    {
        // The hint is read afresh on each call, so place() has to follow a change of the count. In
        // a layer 400 wide a pill 120 wide starts at x = 140.
        const QSize size = _pill->sizeHint();
        _pill->setGeometry((width() - size.width()) / 2, int(std::lround(_top)), size.width(), size.height());
        // The mask clips painting too, so it always holds the pill: a pill fading out still shows. Input
        // is what stops at 0.
        setMask(_pill->geometry());
        setAttribute(Qt::WA_TransparentForMouseEvents, _pill->count() == 0);
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    NewArrivalsPill* _pill;
    double _top = 0;
};

// `_library` is declared last, so the widgets that apply() touches are made before the link and
// outlive it: the link goes with the members, the child widgets later, in ~QWidget. The lambdas
// read `_scaffold` and `_pill` when they run, which lets them be written before those are set.
LibraryScreenUi::LibraryScreenUi(Notifier* reselection, QWidget* parent)
    : QWidget(parent), _reselection(reselection),
      _header(new LibrarySearchHeader({.onSearchChanged = [this](const QString& text) { _onSearchChanged(text); },
                                       .onDateChip = [this] { _toggleSort(); },
                                       .onViewChosen = [this](LibraryView view) { _selectView(view); },
                                       .onHeightMeasured = [this](double height) { _onHeaderExtentChanged(height); }},
                                      this)),
      _body(new StatePhaseView(
          {.content =
               [this] {
                   // The feed starts with the header's inset alone. The applyInset() at the end of
                   // apply() adds the pill's room.
                   return new LoadedLibrary(
                       topInset(), [self = QPointer<LibraryScreenUi>(this)] { return _refresh(self); },
                       [this] { _clearSearch(); });
               },
           .empty = {},
           .failureTitle = [this] { return LibraryTexts::loadErrorTitle(AppLocalizationsScope::languageAt(this)); },
           .retryLabel = [this] { return LibraryTexts::loadErrorRetry(AppLocalizationsScope::languageAt(this)); },
           .retry =
               [this] {
                   spawnDetached(LibraryScope::scopeControllerOf(this).loadLibrary(), QStringLiteral("library retry"));
               }})),
      _pill(new NewArrivalsPill(0, [this] { _scaffold->scrollToTop(); })), _pillLayer(new PillLayer(_pill)),
      _scaffold(new ScrollScaffold({.body = _body,
                                    .overlays = {_pillLayer},
                                    .searchHeader = _header,
                                    .topInset = 0,
                                    .onReachedTop = [this] { _foldSeenArrivals(); }},
                                   this)),
      _library(this, &LibraryScope::stateChanged, [this](LibraryScope& scope) { apply(scope.state()); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_scaffold);
    if (reselection)
        connect(reselection, &Notifier::changed, this, &LibraryScreenUi::_onRootReselected);
    // Faded away, the pill gives its room back.
    connect(_pill, &NewArrivalsPill::faded, this, &LibraryScreenUi::applyInset);
    // Without the scopes above it this returns at once, and resizeEvent() tries again.
    applyInset();
}

LibraryScreenUi::~LibraryScreenUi()
{
    // A detached search can outlive the screen, so its token is stopped here. Qt would drop the
    // notifier's connection only in ~QObject, when the members of this class are already gone.
    cancelDebounce();
    if (_reselection)
        disconnect(_reselection, nullptr, this, nullptr);
}

LoadedLibrary* LibraryScreenUi::loaded() const
{
    // Null whenever the body shows something other than the feed, so callers have to check.
    return qobject_cast<LoadedLibrary*>(_body->child());
}

double LibraryScreenUi::topInset() const
{
    return _headerHeight.value_or(LibrarySearchHeader::restingExtent(this)) + insetGap;
}

double LibraryScreenUi::pillRoom() const
{
    // The count alone is not enough: at 0 the pill is still fading while its presence is above 0.
    // The `faded` signal then runs applyInset() again, which finds 0 here. A pill 36 high would
    // take 44.
    return _pill->count() > 0 || _pill->presence() > 0 ? NewArrivalsPill::height + insetGap : 0;
}

void LibraryScreenUi::applyInset()
{
    // Out of the view tree (moving between parents) there is nothing to measure against.
    if (!_headerHeight && !LibrarySearchHeader::canMeasure(this))
        return;
    // With a header 112 high and 44 of room, the inset is 120: the pill stands at 120, the feed
    // starts at 164, and the ground behind the pill begins at 112, the header's lower edge.
    const double inset = topInset();
    const double room = pillRoom();
    _scaffold->setTopInset(inset + room);
    _pillLayer->setTop(inset);
    LoadedLibrary* feed = loaded();
    if (!feed)
        return;
    // The pill floats on ground from the header down to the feed, so no card ever lies under it.
    feed->setTopInset(inset + room, room > 0 ? std::optional(inset - insetGap) : std::nullopt);
    // Stores the new room and yields the change: 0 to 44 gives 44 and lowers the offset by 44,
    // closing gives -44 and raises it again. The room is stored even before the first layout, so
    // that a later call does not scroll for an old change.
    const double opened = room - std::exchange(_room, room);
    if (opened != 0 && _scaffold->laidOut()) {
        // The cards move with the room as it opens and closes, as content under the anchor would: what was
        // read at the top stays in sight below the pill.
        ScrollController& scroll = _scaffold->controller();
        // std::clamp needs its lower bound not to exceed the upper one, hence the max() around the
        // far end.
        const ScrollPosition& position = *scroll.position();
        scroll.jumpTo(std::clamp(scroll.offset() - opened, position.minScrollExtent(),
                                 std::max(position.minScrollExtent(), position.maxScrollExtent())));
    }
}

void LibraryScreenUi::resizeEvent(QResizeEvent*)
{
    // The resting height follows the density and the chrome line until the header has measured itself.
    if (!_headerHeight)
        applyInset();
}

void LibraryScreenUi::apply(const LibraryState& state)
{
    // Data outranks the state type: a load that runs or fails over existing data leaves the
    // content up. Failure and loading show only when there is nothing else.
    StatePhase phase = StatePhase::content;
    if (!state.hasData() && state.stateType == StateType::failure)
        phase = StatePhase::failure;
    else if (!state.hasData() && (state.stateType == StateType::loading || state.stateType == StateType::idle))
        phase = StatePhase::loading;
    // The phase comes first, as it can change the child that applyInset() looks up. The count
    // comes before place() and applyInset(), which both read it.
    _body->setPhase(phase);
    const bool chrome = phase != StatePhase::failure;
    _header->setVisible(chrome);
    _pillLayer->setVisible(chrome);
    // In the archive view the count is 0, so the pill goes away there even while arrivals wait.
    _pill->setCount(state.view == LibraryView::library ? int(state.arrivalEntries().size()) : 0);
    _pillLayer->place();
    applyInset();
}

void LibraryScreenUi::afterFrame(std::function<void(LibraryScreenUi&)> step)
{
    // `this` is the timer's context object: Qt drops the call when the screen is destroyed first.
    QTimer::singleShot(0, this, [this, step = std::move(step)] { step(*this); });
}

void LibraryScreenUi::jumpToTopAfterFrame()
{
    afterFrame([](LibraryScreenUi& screen) { screen._scaffold->jumpToTop(); });
}

void LibraryScreenUi::cancelDebounce()
{
    _debounce.request_stop();
    // A stop source stays stopped for good, so the next search needs a new one.
    _debounce = std::stop_source();
    ++_searchGeneration;
}

void LibraryScreenUi::_onSearchChanged(const QString& text)
{
    // Has to come before the generation and the token are read, or the new search would be born
    // cancelled. Typing "ja" and then "jaz" within 400 ms leaves only the second search to run.
    cancelDebounce();
    spawnDetached(_search(this, text, _searchGeneration, _debounce.get_token()), QStringLiteral("library search"));
}

// Static, with its parameters by value: the coroutine's frame keeps its own text and pointer, as
// the caller's are gone by the time the sleep ends.
QCoro::Task<> LibraryScreenUi::_search(QPointer<LibraryScreenUi> self, QString text, quint64 generation,
                                       std::stop_token stop)
{
    co_await Sleeper::current().sleep(searchDebounce, stop);
    // `self` is tested first because the generation is read through it. Nothing suspends after
    // this, so it holds to the end.
    if (!self || stop.stop_requested() || generation != self->_searchGeneration)
        co_return;
    LibraryScope::scopeControllerOf(self).search(text);
    self->jumpToTopAfterFrame();
}

void LibraryScreenUi::_clearSearch()
{
    // Clearing the bar reports the empty text, which would search again after the debounce.
    if (QPointer<AdvancedSearchBar> bar = _header->searchBar())
        bar->clear();
    // Must follow clear(): cancelling first would miss the search that clear() starts.
    cancelDebounce();
    LibraryScope::scopeControllerOf(this).clearSearch();
    jumpToTopAfterFrame();
}

void LibraryScreenUi::_toggleSort()
{
    LibraryScope::scopeControllerOf(this).toggleSortDirection();
    jumpToTopAfterFrame();
}

void LibraryScreenUi::_selectView(LibraryView view)
{
    LibraryScope::scopeControllerOf(this).setView(view);
    _scaffold->jumpToTop();
}

QCoro::Task<> LibraryScreenUi::_refresh(QPointer<LibraryScreenUi> self)
{
    if (!self)
        co_return;
    // When the refresh throws, co_await passes the exception on and the scroll below is skipped.
    QCoro::Task<> refresh = LibraryScope::scopeControllerOf(self).refresh();
    // A failure goes on to the pull indicator.
    co_await std::move(refresh);
    // The screen can be destroyed during the wait, so the first check no longer counts.
    if (!self)
        co_return;
    self->afterFrame([](LibraryScreenUi& screen) { screen._scaffold->scrollToTop(); });
}

void LibraryScreenUi::_onHeaderExtentChanged(double height)
{
    // Read before applyInset() moves the inset and perhaps the offset; afterwards the answer could
    // differ.
    const bool atTop = _scaffold->atTop();
    _headerHeight = height;
    applyInset();
    if (atTop)
        jumpToTopAfterFrame();
}

void LibraryScreenUi::_foldSeenArrivals()
{
    afterFrame([](LibraryScreenUi& screen) {
        // A frame later the screen may be on its way out of the library's scope.
        LibraryScope* scope = maybeScopeOf<LibraryScope>(&screen);
        // Both are asked again here, since the reader may have scrolled away in the turn between.
        if (scope && screen._scaffold->atTop())
            scope->markArrivalsSeen();
    });
}

void LibraryScreenUi::_onRootReselected()
{
    _scaffold->scrollToTop();
}

} // namespace qb
