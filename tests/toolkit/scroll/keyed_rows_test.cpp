#include "support/fake_time.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_input.h"
#include "toolkit/scroll/scroll_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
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

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

} // namespace
} // namespace qb
