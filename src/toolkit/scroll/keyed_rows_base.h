#pragma once

#include "toolkit/scroll/scroll_content.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

namespace qb {

class ScrollView;

// The keyed list under KeyedRows, without its item type: rows in order by key, each with its height (the
// last measured one; until first built, the mean of the measured rows, or the first estimate while none is)
// and its widget while it is near the viewport. Inside a
// ScrollView (directly, or in lazy content that hands the offset on) only rows within about one viewport beyond the
// visible range exist as widgets, and the row that holds focus; elsewhere every row is built. The window's Tab
// order (FocusTraversal) reads the rows where they stand, and has the list build the row past the focused one, or
// the first or last row when Tab enters the list, before it reads. Removed rows run their departure, then go.
//
// Rows that scroll out of the kept band go to a pool when the row type can show another item as a new row
// would (KeyedRows finds `bool reuse(const Item&)` on it); a new key takes a pooled row before a new one is
// made. The row that holds focus, the held row and departing rows never go to the pool; it keeps at most
// as many rows as are built.
//
// When the row that holds the focus leaves, the list hands the focus on to the nearest row that stays (the
// next in Tab order, else the one before), or, when none does, once the row has gone, to the window's control
// nearest to where it stood (the empty state a page shows in its place).
class KeyedRowsBase : public QWidget, public ScrollContent {
    Q_OBJECT
public:
    // Lets a removed row leave (a fold); it calls `done` once it has left. Without one a row goes at once.
    using Departure = std::function<void(QWidget* row, std::function<void()> done)>;
    // Hands on the focus noted when it was made: to the control given or, with none, to the control of the
    // page nearest to where the noted one stood.
    using FocusHandOff = std::function<void(QWidget* to)>;
    // How the focus inside `page` is noted before its row leaves. The kit sets its focus hand-over here once,
    // so the ring follows the keyboard as everywhere else; without one, the focus goes to the row given.
    static void setFocusNoting(FocusHandOff (*noteFocusIn)(QWidget* page));

    explicit KeyedRowsBase(double estimatedRowHeight = 48, QWidget* parent = nullptr);
    ~KeyedRowsBase() override;

    void setDeparture(Departure departure) { _departure = std::move(departure); }
    // Tab is about to go on from `focus`, which a row holds: the nearest row past that one (below it for Tab,
    // `next`, above it for Shift+Tab) that takes focus is built, so the window's order finds it where it
    // stands. Rows stand in key order from the top, also in a view that opens at its bottom.
    void readyRowPast(const QWidget* focus, bool next);
    // The first row that takes focus (`first`), or the last: built, and brought into the list's scroll view
    // when it is not wholly there. None when no row within reach takes focus.
    QWidget* readyEdgeRow(bool first);
    // Home and End: the first stop of the first or the last row that takes focus gets it; false when none.
    bool focusEdgeRow(bool first);

    // Until its window has painted the list once, only the rows in view are built (none before the list
    // stands in a shown window), and the rows about them on the turn after: a page shows its first frame
    // before it builds what is out of sight.
    void showViewFirst() { _viewFirst = true; }

    // Rows in order, departing ones included.
    int count() const { return int(_rows.size()); }
    // Rows that exist as widgets now, pooled ones left out.
    int liveCount() const { return _live; }
    int pooledCount() const { return int(_pool.size()); }
    // The widget of the row with `key` that is not departing, when it is built.
    QWidget* widgetFor(const QString& key) const;
    // The key of the built row that holds `widget` (a row is reused for other keys as the list scrolls), or
    // none.
    QString keyHolding(const QWidget* widget) const;

    // Brings the row with `key` into the nearest scroll view at `alignment` (see ScrollReveal::aligned),
    // built wherever it lies. A built row moves there over `duration`; one far from what is built is jumped
    // to, since a long glide over rows never measured would land off its mark. False when no row has the key.
    bool scrollToKey(const QString& key, double alignment = 0,
                     std::chrono::milliseconds duration = std::chrono::milliseconds(0));

    ScrollContentLayout layoutContent(double pixels, double viewportExtent, int crossExtent, bool reversed) override;
    QSize sizeHint() const override;

protected:
    // The order of keys now; survivors keep their widgets (told through `refreshRow`), new keys get rows
    // when they come near the viewport, removed keys depart.
    void applyKeys(const QList<QString>& keys);
    virtual QWidget* buildRow(const QString& key) = 0;
    virtual void refreshRow(QWidget* row, const QString& key) = 0;
    // Whether rows that leave the band may wait in the pool.
    virtual bool poolsRows() const { return false; }
    // Shows the item of `key` on a pooled row as a new row would; false when this row cannot.
    virtual bool reuseRow(QWidget*, const QString&) { return false; }

    // Section headers live among the rows under keys no item has.
    static QString headerKey(const QString& section, int run);
    static bool isHeaderKey(const QString& key);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Slot {
        QString key;
        // The last measured height; until `measured`, the row counts as `_guess`.
        double height = 0;
        QPointer<QWidget> widget;
        bool departing = false;
        bool measured = false;
    };

    // The rows are `keys` in that order, none departing.
    bool sameOrder(const QList<QString>& keys) const;
    void relayout();
    // The scroll view that lays this list out: its parent, or the parent of the lazy content it sits in.
    ScrollView* layingView() const;
    // A row that leaves: to the pool when it may, else it goes.
    void drop(QWidget* widget, bool poolable = false);
    // A pooled row that takes the item of `key`, or none.
    QWidget* takePooled(const QString& key);
    // Rows left in the pool when a layout pass ends.
    void hidePooled();
    // Drops built rows beyond the kept band, so the rows about to be built can take them.
    void dropBeyond(double keepStart, double keepEnd);
    void departed(QWidget* widget);
    void updateTops();
    double heightOf(const Slot& row) const { return row.measured ? row.height : _guess; }
    // The row's measured height, or none (it counts as the guess again); the sum of measured heights follows.
    void setMeasured(Slot& row, std::optional<double> height);
    // The mean of the measured rows, or the first estimate while none is.
    double meanHeight() const { return _measuredCount > 0 ? _measuredSum / _measuredCount : _estimate; }
    // The indexes of the rows built now, in no order.
    QList<qsizetype> builtSlots() const;
    double measure(QWidget* widget) const;
    int rowAt(double y) const;
    // The index of the row with `key` that is not departing, or -1.
    qsizetype slotOf(const QString& key) const;
    // The built, not departing row that holds `widget`, or -1.
    qsizetype slotHolding(const QWidget* widget) const;
    QWidget* build(qsizetype index);
    // Builds the row and lays it out in its place; `_held` keeps it there until focus moves into it.
    QWidget* buildForFocus(qsizetype index);
    // The Tab stops of the nearest row past `from` that has any, built and held, walking as Tab (`next`) or
    // Shift+Tab does; none when no row within reach has one.
    QList<QWidget*> stopsPast(qsizetype from, bool next);
    // Gives the focus, which the row at `index` held and which is leaving with it, to the nearest row that
    // stays; with none, hands it on once that row has gone (`_focusLeaving`).
    void handFocusFrom(qsizetype index, const FocusHandOff& handOff);
    // The view shows the list's end first: its leading edge is at the bottom (or the right).
    bool opensAtEnd() const;
    // Where the row stands in `view`'s coordinates now.
    QRectF rectOf(qsizetype index, const ScrollView& view);

    double _estimate;
    // What a row not measured yet counts as, and what it is worked out from.
    double _guess;
    double _measuredSum = 0;
    int _measuredCount = 0;
    Departure _departure;
    QList<Slot> _rows;
    // Rows by key, rebuilt on the first look-up after the order changed.
    mutable QHash<QString, qsizetype> _slots;
    mutable bool _slotsDirty = true;
    QHash<const QWidget*, QString> _keyOfWidget;
    // The top of each row and, last, the total; valid unless `_topsDirty`.
    QList<double> _tops;
    // How many rows before each one (and, last, in all) count as the guess; valid with `_tops`.
    QList<int> _guessedBefore;
    bool _topsDirty = true;
    // Built rows must be measured again (a width change, new items, a row asking for a layout).
    bool _remeasure = false;
    QPointer<QWidget> _held;
    // The row that left holding the focus with no row to take it, and how the focus goes on once it has gone.
    QPointer<QWidget> _focusLeaving;
    FocusHandOff _focusHandOff;
    QList<QWidget*> _pool;
    int _live = 0;
    // Rows beyond the view wait for the first paint of the window that holds the list (showViewFirst).
    bool _viewFirst = false;
    QPointer<QWidget> _paintWatched;
    int _width = -1;
};

} // namespace qb
