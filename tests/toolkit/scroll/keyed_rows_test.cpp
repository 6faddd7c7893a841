#include "support/fake_time.h"
#include "support/flush_deletes.h"
#include "toolkit/focus_root.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_input.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <gtest/gtest.h>

namespace qb {
namespace {

struct Entry {
    QString id;
    QString text;
    int height = 40;
};

class EntryRow : public QWidget {
public:
    explicit EntryRow(const Entry& entry) { apply(entry); }
    void apply(const Entry& entry)
    {
        this->entry = entry;
        ++applied;
    }
    QSize sizeHint() const override { return QSize(100, entry.height); }

    Entry entry;
    int applied = 0;
};

using Rows = KeyedRows<Entry, EntryRow>;

Rows* makeRows()
{
    return new Rows([](const Entry& e) { return e.id; }, [](const Entry& e) { return new EntryRow(e); });
}

QList<Entry> entries(std::initializer_list<const char*> ids)
{
    QList<Entry> out;
    for (const char* id : ids)
        out.append({QString::fromLatin1(id), QStringLiteral("v1")});
    return out;
}

TEST(KeyedRows, SurvivorsKeepTheirWidgetsAndRemovedRowsDepartInPlaceThenGo)
{
    FakeTime time;
    QWidget host;
    Rows* rows = makeRows();
    rows->setParent(&host);
    host.show();
    rows->resize(300, 400);
    QList<std::pair<QWidget*, std::function<void()>>> departing;
    rows->setDeparture([&](QWidget* row, std::function<void()> done) { departing.append({row, std::move(done)}); });

    rows->apply(entries({"a", "b", "c"}));
    EntryRow* a = rows->rowFor("a");
    EntryRow* b = rows->rowFor("b");
    ASSERT_TRUE(a && b && rows->rowFor("c"));

    QList<Entry> next = entries({"d", "c", "a"});
    next[2].text = QStringLiteral("v2");
    rows->apply(next);
    EXPECT_EQ(rows->rowFor("a"), a);
    EXPECT_EQ(a->entry.text, QStringLiteral("v2"));
    EXPECT_EQ(a->applied, 2);
    EXPECT_NE(rows->rowFor("d"), nullptr);
    EXPECT_EQ(rows->rowFor("b"), nullptr);

    // b folds where it stood, after the survivor above it ("a" came before it), until its departure ends.
    ASSERT_EQ(departing.size(), 1);
    EXPECT_EQ(departing[0].first, b);
    EXPECT_EQ(rows->count(), 4);
    EXPECT_EQ(b->y(), a->y() + 40);
    QPointer<QWidget> gone = b;
    departing[0].second();
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(rows->count(), 3);
    EXPECT_EQ(rows->liveCount(), 3);

    // The same order with new items: every row keeps its widget, hears of its item and is measured again.
    EntryRow* c = rows->rowFor("c");
    next = entries({"d", "c", "a"});
    next[0].height = 60;
    next[1].text = QStringLiteral("v3");
    rows->apply(next);
    EXPECT_EQ(rows->rowFor("c"), c);
    EXPECT_EQ(rows->rowFor("a"), a);
    EXPECT_EQ(c->entry.text, QStringLiteral("v3"));
    EXPECT_EQ(a->applied, 3);
    EXPECT_EQ(c->y(), 60);

    // A departure that ends after the list is gone touches nothing.
    rows->apply({});
    ASSERT_EQ(departing.size(), 4);
    delete rows;
    departing[1].second();
}

struct Long {
    Long()
    {
        view.resize(1280, 800);
        view.setContent(rows);
        view.show();
        QList<Entry> items;
        for (int i = 0; i < 10'000; ++i)
            items.append({QString::number(i), {}, 30 + (i % 5) * 10});
        rows->apply(items);
    }
    // The row at the top edge of the viewport and where it stands.
    std::pair<QString, int> firstVisible() const
    {
        QString best;
        int bestY = std::numeric_limits<int>::max();
        for (auto* row : rows->findChildren<EntryRow*>(Qt::FindDirectChildrenOnly)) {
            const int y = row->mapTo(&view, QPoint()).y();
            if (row->isVisible() && y + row->height() > 0 && y < bestY) {
                bestY = y;
                best = row->entry.id;
            }
        }
        return {best, bestY};
    }

    FakeTime time;
    ScrollView view;
    Rows* rows = makeRows();
};

TEST(KeyedRows, OnlyRowsNearTheViewportExistAndScrollingAwayAndBackKeepsTheFirstRowInPlace)
{
    Long list;
    // Rows are 30 to 70 high: three viewports of the shortest bound what may exist.
    const int bound = 3 * 800 / 30 + 2;
    EXPECT_LE(list.rows->liveCount(), bound);
    EXPECT_GE(list.rows->liveCount(), 800 / 70);

    for (int i = 0; i < 60; ++i)
        testing::sendWheel(&list.view, QPoint(0, -120));
    flushDeletes();
    EXPECT_LE(list.rows->liveCount(), bound);
    EXPECT_EQ(list.rows->findChildren<EntryRow*>(Qt::FindDirectChildrenOnly).size(), list.rows->liveCount());
    const auto before = list.firstVisible();
    const double pixels = list.view.pixels();
    ASSERT_FALSE(before.first.isEmpty());

    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&list.view, &end);
    QApplication::sendEvent(&list.view, &end);
    flushDeletes();
    EXPECT_LE(list.rows->liveCount(), bound);
    EXPECT_EQ(list.rows->rowFor("9999")->entry.id, QStringLiteral("9999"));

    list.view.jumpTo(pixels);
    EXPECT_EQ(list.firstVisible(), before);
}

TEST(KeyedRows, RowsThatGrowAboveTheViewportDoNotMoveWhatIsShown)
{
    Long list;
    list.view.jumpTo(5'000);
    const auto before = list.firstVisible();
    // Rows are built from an estimate of 48; the ones above first built now are measured and the offset
    // follows, so going up by wheel never makes the shown rows jump.
    for (int i = 0; i < 5; ++i) {
        const auto top = list.firstVisible();
        testing::sendWheel(&list.view, QPoint(0, 120));
        EntryRow* row = list.rows->rowFor(top.first);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->mapTo(&list.view, QPoint()).y(), top.second + 100);
    }
    EXPECT_NE(list.firstVisible().first, before.first);
}

// A view 400 high over 200 focusable rows of 40 with a focusable widget before and after it, in a window
// whose Tab order is the application's. The rows are built as they come near, after both neighbours.
struct Focusable {
    explicit Focusable(AxisDirection direction = AxisDirection::down)
        : view(new ScrollView(direction, &window)), after(new QWidget(&window))
    {
        window.resize(300, 480);
        before->setGeometry(0, 0, 300, 40);
        view->setGeometry(0, 40, 300, 400);
        after->setGeometry(0, 440, 300, 40);
        for (QWidget* edge : {before, after})
            edge->setFocusPolicy(Qt::StrongFocus);
        auto* rows = new Rows([](const Entry& e) { return e.id; },
                              [](const Entry& e) {
                                  auto* row = new EntryRow(e);
                                  row->setFocusPolicy(Qt::StrongFocus);
                                  return row;
                              });
        view->setContent(rows);
        this->rows = rows;
        QList<Entry> items;
        for (int i = 0; i < 200; ++i)
            items.append({QString::number(i), {}});
        rows->apply(items);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // The index of the focused row, when its whole box is inside the viewport.
    int shownFocus() const
    {
        auto* row = dynamic_cast<EntryRow*>(QApplication::focusWidget());
        if (!row)
            return -1;
        const QRect box(row->mapTo(view, QPoint()), row->size());
        return view->rect().contains(box) ? row->entry.id.toInt() : -1;
    }

    void press(Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        time.advance(std::chrono::milliseconds(400));
        flushDeletes();
    }

    FakeTime time;
    FocusRoot window;
    QWidget* before = new QWidget(&window);
    ScrollView* view;
    QWidget* after;
    Rows* rows;
};

TEST(KeyedRows, TabWalksEveryRowInOrderKeepingTheFocusedOneInViewAndLeavesAtBothEnds)
{
    Focusable list;
    list.rows->rowFor("0")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(list.shownFocus(), 0);
    for (int i = 1; i < 200; ++i) {
        list.press(Qt::Key_Tab);
        ASSERT_EQ(list.shownFocus(), i);
        EXPECT_LE(list.rows->liveCount(), 40);
    }
    list.press(Qt::Key_Tab);
    EXPECT_TRUE(list.after->hasFocus());

    list.rows->rowFor("199")->setFocus(Qt::BacktabFocusReason);
    for (int i = 198; i >= 0; --i) {
        list.press(Qt::Key_Backtab);
        ASSERT_EQ(list.shownFocus(), i);
    }
    // The rows are the list's stops: back past the first is what stands before the view.
    list.press(Qt::Key_Backtab);
    EXPECT_TRUE(list.before->hasFocus());
}

// A list that opens at its bottom still reads from its top: Tab from before it enters at its top row, which
// is built for it, and walks down; Shift+Tab from after it enters at its bottom row, and Tab goes on past it.
TEST(KeyedRows, AReversedListReadsFromItsTopRowDownAndIsEnteredAtEitherEnd)
{
    Focusable list(AxisDirection::up);
    list.before->setFocus(Qt::TabFocusReason);
    list.press(Qt::Key_Tab);
    ASSERT_EQ(list.shownFocus(), 0);
    for (int i = 1; i <= 9; ++i) {
        list.press(Qt::Key_Tab);
        ASSERT_EQ(list.shownFocus(), i);
    }
    list.press(Qt::Key_Backtab);
    EXPECT_EQ(list.shownFocus(), 8);

    list.after->setFocus(Qt::TabFocusReason);
    list.press(Qt::Key_Backtab);
    ASSERT_EQ(list.shownFocus(), 199);
    list.press(Qt::Key_Tab);
    EXPECT_TRUE(list.after->hasFocus());
}

// From a row, Home and End take the focus to the first and the last row, built where they lie and shown,
// whichever way the list reads.
TEST(KeyedRows, HomeAndEndFromARowFocusTheFirstAndLastRows)
{
    for (const AxisDirection direction : {AxisDirection::down, AxisDirection::up}) {
        SCOPED_TRACE(direction == AxisDirection::down ? "down" : "up");
        Focusable list(direction);
        list.view->jumpTo(4'000);
        QWidget* middle = list.rows->rowFor("100");
        ASSERT_NE(middle, nullptr);
        middle->setFocus(Qt::TabFocusReason);
        list.press(Qt::Key_End);
        EXPECT_EQ(list.shownFocus(), 199);
        list.press(Qt::Key_Home);
        EXPECT_EQ(list.shownFocus(), 0);
        list.press(Qt::Key_End);
        EXPECT_EQ(list.shownFocus(), 199);
    }
}

TEST(KeyedRows, TheRowHoldingFocusStaysBuiltWhenTheListScrollsAwayFromIt)
{
    Focusable list;
    list.view->jumpTo(1'000);
    QWidget* held = list.rows->rowFor("30");
    ASSERT_NE(held, nullptr);
    held->setFocus(Qt::OtherFocusReason);
    list.view->jumpTo(7'000);
    flushDeletes();
    EXPECT_EQ(list.rows->rowFor("30"), held);
    EXPECT_TRUE(held->hasFocus());
    EXPECT_EQ(list.rows->rowFor("31"), nullptr);

    // Tab from there goes on to its neighbour and brings both back into view.
    list.press(Qt::Key_Tab);
    EXPECT_EQ(list.shownFocus(), 31);
}

// A row that shows another item in place, refusing the items marked "fresh".
class PooledRow : public EntryRow {
public:
    explicit PooledRow(const Entry& entry) : EntryRow(entry) { ++made; }
    bool reuse(const Entry& entry)
    {
        if (entry.text == QStringLiteral("fresh"))
            return false;
        apply(entry);
        ++reused;
        return true;
    }

    static inline int made = 0;
    int reused = 0;
};

using PooledRows = KeyedRows<Entry, PooledRow>;

TEST(KeyedRows, RowsThatLeaveTheBandWaitInAPoolAndShowTheNextKeysItem)
{
    FakeTime time;
    QWidget window;
    window.resize(300, 400);
    auto* view = new ScrollView(AxisDirection::down, &window);
    view->setGeometry(window.rect());
    auto* rows = new PooledRows([](const Entry& e) { return e.id; },
                                [](const Entry& e) {
                                    auto* row = new PooledRow(e);
                                    row->setFocusPolicy(Qt::StrongFocus);
                                    return row;
                                });
    view->setContent(rows);
    QList<Entry> items;
    for (int i = 0; i < 1'000; ++i)
        items.append({QString::number(i), i % 100 == 99 ? QStringLiteral("fresh") : QString()});
    rows->apply(items);
    window.show();
    QApplication::setActiveWindow(&window);
    PooledRow::made = 0;

    // The focused row stays itself wherever the list goes; the others are taken again by new keys.
    PooledRow* focused = rows->rowFor("2");
    ASSERT_NE(focused, nullptr);
    focused->setFocus(Qt::OtherFocusReason);
    int built = 0;
    for (int step = 1; step <= 60; ++step) {
        // Two viewports down the band is whole: from there on no row should need making.
        if (step == 3) {
            PooledRow::made = 0;
            built = rows->liveCount();
        }
        view->jumpTo(step * 400.0);
        flushDeletes();
        ASSERT_LE(rows->pooledCount(), rows->liveCount());
        for (PooledRow* row : rows->findChildren<PooledRow*>(Qt::FindDirectChildrenOnly)) {
            if (!row->isHidden()) {
                ASSERT_EQ(rows->rowFor(row->entry.id), row) << row->entry.id.toStdString();
            }
        }
    }
    EXPECT_EQ(rows->rowFor("2"), focused);
    EXPECT_TRUE(focused->hasFocus());
    EXPECT_EQ(focused->reused, 0);
    // Only the items a pooled row refuses ("fresh" ones) needed a new widget.
    EXPECT_LE(PooledRow::made, 60 * 400 / 40 / 100 + 1);
    EXPECT_GT(PooledRow::made, 0);
    EXPECT_LE(rows->findChildren<PooledRow*>(Qt::FindDirectChildrenOnly).size(), 2 * built + 1);
    view->jumpTo(499 * 40.0);
    ASSERT_NE(rows->rowFor("499"), nullptr);
    EXPECT_EQ(rows->rowFor("499")->reused, 0);
    EXPECT_GT(rows->rowFor("498")->reused, 0);
}

TEST(KeyedRows, ADepartingRowIsNeverPooled)
{
    FakeTime time;
    QWidget host;
    auto* rows = new PooledRows([](const Entry& e) { return e.id; }, [](const Entry& e) { return new PooledRow(e); });
    rows->setParent(&host);
    host.show();
    rows->resize(300, 400);
    QList<std::function<void()>> done;
    rows->setDeparture([&](QWidget*, std::function<void()> leave) { done.append(std::move(leave)); });
    rows->apply(entries({"a", "b"}));
    QPointer<PooledRow> b = rows->rowFor("b");
    rows->apply(entries({"a"}));
    ASSERT_EQ(done.size(), 1);
    done[0]();
    flushDeletes();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(rows->pooledCount(), 0);
}

// An item with no default value.
struct Letter {
    explicit Letter(QString id, QString day, int height = 40) : id(std::move(id)), day(std::move(day)), height(height)
    {
    }
    QString id;
    QString day;
    int height;
};

class LetterRow : public QWidget {
public:
    explicit LetterRow(const Letter& letter) : letter(letter) {}
    void apply(const Letter& next) { letter = next; }
    QSize sizeHint() const override { return QSize(100, letter.height); }
    Letter letter;
};

class DayHeader : public QWidget {
public:
    explicit DayHeader(QString day) : day(std::move(day)) {}
    QSize sizeHint() const override { return QSize(100, 20); }
    QString day;
};

using Letters = KeyedRows<Letter, LetterRow>;

Letters* makeLetters()
{
    auto* letters = new Letters([](const Letter& l) { return l.id; }, [](const Letter& l) { return new LetterRow(l); });
    letters->setSections([](const Letter& l) { return l.day; }, [](const Letter& l) { return new DayHeader(l.day); });
    return letters;
}

struct Scrolled {
    AxisDirection direction;
    double alignment;
    std::chrono::milliseconds duration;
    int key;
};

class KeyedRowsScrollTo : public ::testing::TestWithParam<Scrolled> {};

TEST_P(KeyedRowsScrollTo, BuildsTheRowAndPutsItAtTheAlignment)
{
    const Scrolled param = GetParam();
    FakeTime time;
    ScrollView view(param.direction);
    view.resize(300, 800);
    Letters* letters = makeLetters();
    view.setContent(letters);
    view.show();
    QList<Letter> items;
    // Rows 30 to 70 high, under a header every ten rows.
    for (int i = 0; i < 10'000; ++i)
        items.append(Letter(QString::number(i), QString::number(i / 10), 30 + (i % 5) * 10));
    letters->apply(items);

    const QString key = QString::number(param.key);
    EXPECT_FALSE(letters->scrollToKey(QStringLiteral("none")));
    ASSERT_TRUE(letters->scrollToKey(key, param.alignment, param.duration));
    time.advance(param.duration + std::chrono::milliseconds(100));
    LetterRow* row = letters->rowFor(key);
    ASSERT_NE(row, nullptr);
    const int top = row->mapTo(&view, QPoint()).y();
    // From the leading edge: the top of a list that grows down, the bottom of one that grows up.
    const int lead = param.direction == AxisDirection::down ? top : view.height() - top - row->height();
    EXPECT_NEAR(lead, param.alignment * (view.height() - row->height()), 1.0);
    EXPECT_LE(letters->liveCount(), 3 * 800 / 20 + 2);
}

INSTANTIATE_TEST_SUITE_P(KeyedRows, KeyedRowsScrollTo,
                         ::testing::Values(Scrolled{AxisDirection::down, 0, {}, 5'000},
                                           Scrolled{AxisDirection::down, 0.5, std::chrono::milliseconds(300), 5'000},
                                           Scrolled{AxisDirection::up, 0.3, std::chrono::milliseconds(300), 5'000},
                                           Scrolled{AxisDirection::down, 0.3, std::chrono::milliseconds(300), 12}));

TEST(KeyedRows, SectionHeadersAreRowsOfTheDiff)
{
    QWidget host;
    Letters* letters = makeLetters();
    letters->setParent(&host);
    host.show();
    letters->resize(300, 400);
    const auto apply = [&](QList<std::pair<const char*, const char*>> idsAndDays) {
        QList<Letter> items;
        for (const auto& [id, day] : idsAndDays)
            items.append(Letter(QString::fromLatin1(id), QString::fromLatin1(day)));
        letters->apply(items);
    };
    const auto yOf = [](QWidget* widget) { return widget ? widget->y() : -1; };

    apply({{"a", "mon"}, {"b", "mon"}, {"c", "tue"}});
    QWidget* monday = letters->headerFor(QStringLiteral("mon"));
    QWidget* tuesday = letters->headerFor(QStringLiteral("tue"));
    ASSERT_TRUE(monday && tuesday);
    EXPECT_EQ(static_cast<DayHeader*>(monday)->day, QStringLiteral("mon"));
    EXPECT_EQ(yOf(monday), 0);
    EXPECT_EQ(yOf(letters->rowFor("a")), 20);
    EXPECT_EQ(yOf(tuesday), 100);
    EXPECT_EQ(yOf(letters->rowFor("c")), 120);

    // A new letter on top of Monday and one gone from it: the headers keep their widgets and places.
    apply({{"z", "mon"}, {"a", "mon"}, {"c", "tue"}});
    EXPECT_EQ(letters->headerFor(QStringLiteral("mon")), monday);
    EXPECT_EQ(letters->headerFor(QStringLiteral("tue")), tuesday);
    EXPECT_EQ(yOf(letters->rowFor("z")), 20);
    EXPECT_EQ(yOf(tuesday), 100);

    // A day that comes back after another one gets a second header; the one whose run ends departs.
    apply({{"z", "mon"}, {"c", "tue"}, {"a", "mon"}});
    EXPECT_EQ(letters->headerFor(QStringLiteral("mon")), monday);
    EXPECT_EQ(letters->count(), 6);
    EXPECT_EQ(letters->liveCount(), 6);
    apply({{"c", "tue"}});
    QPointer<QWidget> gone = monday;
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(letters->headerFor(QStringLiteral("tue")), tuesday);
    EXPECT_EQ(yOf(tuesday), 0);
}

// A paragraph of text: the narrower it is laid out, the taller it wraps.
class WrappingRow : public EntryRow {
public:
    using EntryRow::EntryRow;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return 24000 / std::max(width, 1); }
};

// A list first laid out in a small box (a page before its layout settles) and then given its real size
// fills the new viewport to its bottom, though the rows it built first were measured far taller.
TEST(KeyedRows, ALaterWiderAndTallerViewportIsFilledToItsBottom)
{
    ScrollView view;
    auto* rows = new Rows([](const Entry& e) { return e.id; }, [](const Entry& e) { return new WrappingRow(e); });
    view.setContent(rows);
    QList<Entry> many;
    for (int i = 0; i < 300; ++i)
        many.append({QString::number(i), QStringLiteral("v1")});
    rows->apply(many);
    view.resize(100, 30);
    view.show();
    view.resize(530, 800);

    int bottom = 0;
    for (const EntryRow* row : rows->findChildren<EntryRow*>(Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, row->mapTo(&view, QPoint(0, row->height())).y());
    EXPECT_GE(bottom, view.height());
}

// A page's list that shows its view first: nothing is built before it stands in a shown window, only the
// rows in view before the window's first paint, and the rows about the view right after it.
TEST(KeyedRows, ShowingTheViewFirstBuildsWhatIsInViewBeforeTheWindowPaints)
{
    FakeTime time;
    QWidget window;
    window.resize(400, 300);
    auto* view = new ScrollView;
    Rows* rows = makeRows();
    rows->showViewFirst();
    view->setContent(rows);
    QList<Entry> items;
    for (int i = 0; i < 100; ++i)
        items.append({QString::number(i), {}, 50});
    rows->apply(items);
    EXPECT_EQ(rows->liveCount(), 0);

    view->setParent(&window);
    view->setGeometry(window.rect());
    window.show();
    const QList<EntryRow*> first = rows->findChildren<EntryRow*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(rows->rowFor("0")->y(), 0);
    for (const EntryRow* row : first)
        EXPECT_LE(row->y(), view->height()) << row->entry.id.toStdString();

    QEvent paint(QEvent::UpdateRequest);
    QApplication::sendEvent(&window, &paint);
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(rows->liveCount(), 2 * view->height() / 50);
    EXPECT_NE(rows->rowFor(QString::number(2 * view->height() / 50 - 1)), nullptr);
}

} // namespace
} // namespace qb
