/*
 * Shows the library's shares as cards in one anchored feed: arrivals above the anchor, and below
 * it the live list, the archive or an empty state. Each new state goes through apply(), which
 * hands every list its full set of entries, an empty one where the view does not use it. The top
 * inset comes from the owner and is passed on to the feed, the empty state, the pull indicator and
 * the ground behind the pill. As the archive is grouped by age, a new day runs apply() again on
 * the same state.
 */
#include "features/library/screens/loaded_library.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/enum_names.h"
#include "core/utils/async/clock.h"
#include "core/utils/formatting/group_by_date_bucket.h"
#include "core/widgets/scroll/anchored_feed.h"
#include "core/widgets/scroll/dissolve_ground.h"
#include "core/widgets/scroll/section_label.h"
#include "core/widgets/scroll/waveform_edge_refresh.h"
#include "features/library/library_texts.h"
#include "features/library/screens/archived_item.h"
#include "features/library/screens/library_empty_state.h"
#include "features/library/screens/library_item_card.h"
#include "toolkit/scroll/scroll_cover.h"
#include "toolkit/wall_clock_follower.h"

#include <QEvent>
#include <QPointer>
#include <cmath>

namespace qb {

namespace {

// A guess for rows not yet built; built ones are measured.
constexpr double kEstimatedCardHeight = 360;

// The caption of an archive group, in the language in force.
class BucketHeader : public FeedSectionHeader {
public:
    // The language is read through `parent`, since the base class needs the text before this
    // object exists.
    BucketHeader(RelativeDateBucket bucket, QWidget* parent)
        : FeedSectionHeader(LibraryTexts::bucket(bucket, AppLocalizationsScope::languageAt(parent)), parent),
          _bucket(bucket)
    {
    }

protected:
    void changeEvent(QEvent* event) override
    {
        FeedSectionHeader::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            label()->setText(LibraryTexts::bucket(_bucket, AppLocalizationsScope::languageAt(this)));
    }

private:
    // Kept so that the caption can be made again in another language.
    RelativeDateBucket _bucket;
};

QList<LibraryFeedEntry> entriesOf(const LibraryState& state, const QList<LibraryShare>& shares)
{
    QList<LibraryFeedEntry> entries;
    entries.reserve(shares.size());
    // The rule is decided before the entry is added, so the first row has none: three shares give
    // false, true, true.
    for (const LibraryShare& share : shares)
        entries.append({.share = share, .leadingRule = !entries.isEmpty(), .departing = state.isDeparting(share.id)});
    return entries;
}

// Newest first, each group's rows ruled from its second row on.
QList<LibraryFeedEntry> archiveEntriesOf(const LibraryState& state)
{
    QList<LibraryFeedEntry> entries;
    entries.reserve(state.archiveEntries().size());
    // The groups depend on the present moment as well as on the shares, which is why
    // lookAtTheDay() has to ask for them again.
    const auto groups = groupByDateBucket(
        state.archiveEntries(), [](const LibraryShare& share) { return share.receivedAt; }, Clock::current().now());
    for (const auto& [bucket, shares] : groups) {
        // Flattens the groups into one list: groups of 2 and 3 give the rules false, true, false,
        // true, true. Each entry carries its bucket, from which setSections() below tells where a
        // section belongs.
        for (qsizetype j = 0; j < shares.size(); ++j) {
            entries.append({.share = shares[j],
                            .leadingRule = j > 0,
                            .departing = state.isDeparting(shares[j].id),
                            .bucket = bucket});
        }
    }
    return entries;
}

} // namespace

LoadedLibrary::LoadedLibrary(double topInset, std::function<QCoro::Task<>()> refresh, std::function<void()> clearSearch,
                             QWidget* parent)
    : QWidget(parent), _clearSearch(std::move(clearSearch)), _arrivals(rows(false)), _live(rows(false)),
      _archive(rows(true)), _empty(new LibraryEmptyState(LibraryEmptyState::Kind::library, [this] { _clearSearch(); })),
      _feed(new AnchoredFeed({.topInset = topInset, .leading = _arrivals, .feed = {_live, _archive, _empty}})),
      _edgeRefresh(new WaveformEdgeRefresh(std::move(refresh), _feed, topInset, this)),
      _shelf(new DissolveGround(nullptr, this)), _topInset(topInset),
      _library(this, &LibraryScope::stateChanged, [this](LibraryScope& scope) { apply(scope.state()); }),
      _dissolve(this, &ScrollEdgeDissolve::dissolveChanged,
                [this](ScrollEdgeDissolve& scope) { _shelf->setDissolve(scope.dissolve()); })
{
    // Stays hidden until setTopInset() brings a shelf top.
    _shelf->hide();
    // The pill's ground covers the cards scrolling under it, as the header's does: a card focused by key
    // shows below it, clear of the upper half of the band it dissolves into them with.
    new ScrollCover(this, [shelf = QPointer<DissolveGround>(_shelf)] {
        // The cover may ask after the shelf is gone; an empty list means that nothing is covered.
        if (!shelf || shelf->isHidden())
            return QList<QRect>();
        const int band = shelf->dissolve() > 0 ? DissolveGround::bandHeight / 2 : 0;
        return QList<QRect>{shelf->geometry().adjusted(0, 0, 0, band)};
    });
    // Sections are told apart by the bucket's name in code, so the language has no part in it. The
    // caption is made inside `_archive`, where it finds the language.
    _archive->setSections(
        [](const LibraryFeedEntry& entry) { return toName(entry.bucket); },
        [this](const LibraryFeedEntry& entry) -> QWidget* { return new BucketHeader(entry.bucket, _archive); });
    // Neither shows until apply() has seen a state and knows which one is wanted.
    _archive->hide();
    _empty->hide();
    _empty->setTopInset(topInset);
    new WallClockFollower(this, [this] { lookAtTheDay(); });
}

// The row factory needs the list as parent, but is passed to the list's own constructor. The
// shared holder bridges that: it is null while the list is made and filled right after, so the
// factory must not run before the constructor returns.
LibraryFeedRows* LoadedLibrary::rows(bool archived)
{
    // Cards read the scopes above them as they are made: each is made inside its list.
    auto list = std::make_shared<LibraryFeedRows*>(nullptr);
    *list = new LibraryFeedRows([](const LibraryFeedEntry& entry) { return entry.share.id; },
                                [list, archived](const LibraryFeedEntry& entry) {
                                    // The inner function borrows `entry` by reference, so it may
                                    // be called only while the entry passed in here still exists.
                                    return new LibraryFeedRow(
                                        entry,
                                        [&entry, archived](QWidget* parent) -> LibraryCard* {
                                            if (archived)
                                                return new ArchivedItem(entry.share, parent);
                                            return new LibraryItemCard(entry.share, parent);
                                        },
                                        *list);
                                },
                                kEstimatedCardHeight);
    return *list;
}

LibraryEmptyState* LoadedLibrary::emptyState() const
{
    // isHidden() looks at this widget's own flag. isVisible() would also be false whenever a
    // parent is not on show.
    return _empty->isHidden() ? nullptr : _empty;
}

DissolveGround* LoadedLibrary::shelf() const
{
    return _shelf->isHidden() ? nullptr : _shelf;
}

void LoadedLibrary::setTopInset(double topInset, std::optional<double> shelfTop)
{
    // Both values are stored first because placeShelf() reads them, here and on each resize. No
    // shelf top means no pill, and the shelf is hidden.
    _topInset = topInset;
    _shelfTop = shelfTop;
    _empty->setTopInset(topInset);
    _feed->setTopInset(topInset);
    _edgeRefresh->setTopInset(topInset);
    placeShelf();
}

void LoadedLibrary::placeShelf()
{
    if (_shelfTop) {
        const int top = int(std::lround(*_shelfTop));
        // Both edges are rounded, not the height, so the shelf ends where the rounded inset is.
        // From 112.4 to 164.6 it runs from 112 to 165; a rounded height of 52 would stop at 164.
        _shelf->setGeometry(0, top, width(), int(std::lround(_topInset)) - top);
    }
    _shelf->setVisible(_shelfTop.has_value());
}

void LoadedLibrary::resizeEvent(QResizeEvent*)
{
    // These two are in no layout of this widget, so they are fitted by hand.
    _edgeRefresh->setGeometry(rect());
    placeShelf();
}

void LoadedLibrary::lookAtTheDay()
{
    // `_groupedDay` is invalid until the first apply(), so nothing happens before there is a
    // state. apply() sets it to today, which makes further calls on the same day do nothing.
    if (_library.get() && _groupedDay.isValid() && Clock::current().now().toLocal().date() != _groupedDay)
        apply(_library.get()->state());
}

void LoadedLibrary::apply(const LibraryState& state)
{
    _groupedDay = Clock::current().now().toLocal().date();
    const bool archiveView = state.view == LibraryView::archive;
    // In the live view arrivals alone are enough to keep the feed: the empty state needs both
    // lists to be empty.
    const bool empty = archiveView ? state.archiveEntries().isEmpty()
                                   : state.libraryEntries().isEmpty() && state.arrivalEntries().isEmpty();
    // The arrivals grow upward from the anchor: the newest ends up on top, the oldest just above it.
    QList<LibraryFeedEntry> leading;
    if (!archiveView) {
        for (const LibraryShare& share : state.arrivalEntries())
            leading.append({.share = share, .departing = state.isDeparting(share.id)});
    }
    _arrivals->apply(leading);
    // The list of the other view is emptied, not just hidden, so it keeps no rows from the view
    // before.
    _live->apply(archiveView ? QList<LibraryFeedEntry>() : entriesOf(state, state.libraryEntries()));
    _archive->apply(archiveView ? archiveEntriesOf(state) : QList<LibraryFeedEntry>());
    // After these calls exactly one of `_live`, `_archive` and `_empty` is shown.
    _live->setVisible(!archiveView && !empty);
    _archive->setVisible(archiveView && !empty);
    if (empty) {
        // Searching is asked first, so it decides the kind in the archive view too.
        _empty->setKind(state.isSearching() ? LibraryEmptyState::Kind::search
                        : archiveView       ? LibraryEmptyState::Kind::archive
                                            : LibraryEmptyState::Kind::library);
    }
    _empty->setVisible(empty);
}

} // namespace qb
