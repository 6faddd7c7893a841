#include "support/fake_time.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_content.h"
#include "toolkit/scroll/scroll_input.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/scroll/scrollbar_thumb.h"

#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// How far a lazily built list says it reaches: the extent its scroll bar and its Home and End keys go by.
namespace qb {
namespace {

struct Sized {
    QString id;
    int height;
};

class SizedRow : public QWidget {
public:
    explicit SizedRow(const Sized& block) : block(block) {}
    void apply(const Sized& next) { block = next; }
    QSize sizeHint() const override { return QSize(100, block.height); }
    Sized block;
};

using SizedRows = KeyedRows<Sized, SizedRow>;

// A shown view of 300 × 800 over `count` rows guessed 40 high, whose heights `heightAt` gives.
struct LazyList {
    LazyList(int count, const std::function<int(int)>& heightAt, AxisDirection direction = AxisDirection::down)
        : view(direction)
    {
        view.resize(300, 800);
        view.setContent(rows);
        QList<Sized> items;
        for (int i = 0; i < count; ++i) {
            items.append({QString::number(i), heightAt(i)});
            total += heightAt(i);
        }
        rows->apply(items);
        view.show();
    }

    void press(Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }

    // Where the top of the row stands in the view, when it is built.
    std::optional<int> topOf(const QString& key) const
    {
        const SizedRow* row = rows->rowFor(key);
        if (!row || row->isHidden())
            return {};
        return row->mapTo(&view, QPoint()).y();
    }

    FakeTime time;
    ScrollView view;
    SizedRows* rows =
        new SizedRows([](const Sized& b) { return b.id; }, [](const Sized& b) { return new SizedRow(b); }, 40);
    int total = 0;
};

// Once rows are measured, the rows not built yet count as the mean of those measured, so the extent (and with
// it the scroll bar's handle) follows the content rather than the first guess.
TEST(KeyedRowsExtent, UnbuiltRowsCountAsTheMeanOfTheMeasuredOnes)
{
    const struct {
        const char* what;
        int height;
    } cases[] = {{"rows taller than the guess", 120}, {"rows shorter than the guess", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LazyList list(500, [&](int) { return c.height; });
        EXPECT_LT(list.rows->liveCount(), 500);
        EXPECT_DOUBLE_EQ(list.view.metrics().maxScrollExtent, list.total - 800.0);
        // Scrolling into rows guessed so far keeps what is shown in place.
        list.view.jumpTo(list.total / 2.0);
        const double pixels = list.view.pixels();
        const QString shown = QString::number(int(pixels) / c.height + 1);
        const std::optional<int> before = list.topOf(shown);
        ASSERT_TRUE(before.has_value());
        list.view.jumpTo(pixels + 1);
        EXPECT_EQ(list.topOf(shown), *before - 1);
    }
}

// Home and End reach the true ends of a list whose far rows differ from the ones measured so far, at the
// first press, whichever way it reads: Home shows the first row at the top, End the last at the bottom.
TEST(KeyedRowsExtent, HomeAndEndReachTheTrueEndsAtTheFirstPress)
{
    const auto tallerToTheEnd = [](int i) { return i < 400 ? 40 : 200; };
    const auto shorterToTheEnd = [](int i) { return i < 400 ? 120 : 24; };
    const auto tallerToTheStart = [](int i) { return i < 100 ? 200 : 40; };
    const struct {
        const char* what;
        AxisDirection direction;
        std::function<int(int)> heightAt;
    } cases[] = {
        {"rows growing taller towards the end", AxisDirection::down, tallerToTheEnd},
        {"rows growing shorter towards the end", AxisDirection::down, shorterToTheEnd},
        {"a list that opens at its bottom", AxisDirection::up, tallerToTheStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LazyList list(500, c.heightAt, c.direction);
        const bool opensAtTop = c.direction == AxisDirection::down;
        // First the end the list does not open at, then back.
        for (const Qt::Key key : opensAtTop ? QList{Qt::Key_End, Qt::Key_Home} : QList{Qt::Key_Home, Qt::Key_End}) {
            list.press(key);
            const bool end = key == Qt::Key_End;
            EXPECT_DOUBLE_EQ(list.view.pixels(), end == opensAtTop ? list.view.metrics().maxScrollExtent : 0.0);
            const QWidget* row = list.rows->rowFor(end ? QStringLiteral("499") : QStringLiteral("0"));
            ASSERT_NE(row, nullptr);
            const int top = row->mapTo(&list.view, QPoint()).y();
            EXPECT_EQ(end ? top + row->height() : top, end ? 800 : 0);
        }
    }
}

// Content placed before offset 0 and a little after it: everything fits in the viewport.
class FitsInView : public QWidget, public ScrollContent {
public:
    ScrollContentLayout layoutContent(double, double, int, bool) override { return {120, 200, 0}; }
};

// A list shorter than its viewport, anchored or not, does not scroll: the wheel and the keys leave it where it
// opened and no scroll bar shows.
TEST(KeyedRowsExtent, ContentShorterThanItsViewportDoesNotScroll)
{
    FakeTime time;
    ScrollView view;
    view.resize(300, 800);
    view.setContent(new FitsInView);
    view.show();
    view.jumpTo(-120);
    EXPECT_DOUBLE_EQ(view.metrics().maxScrollExtent, view.metrics().minScrollExtent);
    testing::sendWheel(&view, QPoint(0, -120));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    EXPECT_DOUBLE_EQ(view.pixels(), -120);
    // The scroll bar is the view's one child beside its content.
    for (const QWidget* child : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(child == view.content() || !child->isVisible());
}

// A header pinned over the top of the view: the scroll bar runs below it, so the whole handle shows, sized to
// the viewport against the content and at its top while the view is.
TEST(KeyedRowsExtent, TheScrollBarRunsBelowAHeaderPinnedOverTheContent)
{
    LazyList list(100, [](int) { return 80; });
    list.view.setScrollbarInset(100);
    const auto* bar = list.view.findChild<ScrollbarThumb*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().top(), 100);
    EXPECT_EQ(bar->geometry().bottom(), list.view.height() - 1);
}

} // namespace
} // namespace qb
