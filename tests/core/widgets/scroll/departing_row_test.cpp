/*
 * These tests fold a row away and check its height, its opacity and the signal at the end. Height
 * and opacity follow the same eased value, which runs for 300 ms and can turn back midway. The
 * last test puts such rows in a keyed list, where a removed row stays in the layout until its fold
 * ends and is then deleted.
 */
#include "core/widgets/scroll/departing_row.h"
#include "support/fake_time.h"
#include "toolkit/content_effect.h"
#include "toolkit/scroll/keyed_rows.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

class Bar : public QWidget {
public:
    QSize sizeHint() const override { return QSize(200, 40); }
};

double opacityOf(const DepartingRow& row)
{
    // A child without an effect is fully opaque, so it counts as 1.0.
    auto* effect = qobject_cast<ContentEffect*>(row.child()->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

TEST(DepartingRow, ARowThatNeverDepartsCreatesNoAnimation)
{
    FakeTime time;
    DepartingRow row(new Bar);
    row.resize(200, 40);
    row.show();
    EXPECT_FALSE(row.hasAnimation());
    EXPECT_EQ(row.child()->graphicsEffect(), nullptr);
    EXPECT_EQ(row.sizeHint(), QSize(200, 40));
    EXPECT_EQ(row.child()->geometry(), QRect(0, 0, 200, 40));
}

TEST(DepartingRow, BuiltDepartingItTakesNoHeightFromItsFirstFrame)
{
    FakeTime time;
    DepartingRow row(new Bar, true);
    EXPECT_EQ(row.sizeHint().height(), 0);
    EXPECT_EQ(opacityOf(row), 0);
}

TEST(DepartingRow, FoldsWithEaseInCubicAndReversesFromWhereItIs)
{
    FakeTime time;
    DepartingRow row(new Bar);
    row.resize(200, 40);
    row.show();
    int departedCount = 0;
    QObject::connect(&row, &DepartingRow::departed, [&] { ++departedCount; });

    row.setDeparting(true);
    time.advance(150ms);
    // Halfway through, 0.5 of the row is left before easing, and 0.5 cubed is 0.125. That gives 40
    // * 0.125 = 5 pixels of height and the same 0.125 as opacity.
    EXPECT_EQ(row.sizeHint().height(), 5);
    EXPECT_NEAR(opacityOf(row), 0.125, 1e-9);
    // The child keeps its height, held at the top.
    EXPECT_EQ(row.child()->height(), 40);

    row.setDeparting(false);
    // Turning back starts from the present value, so the height does not jump. 75 ms later the
    // value has gone from 0.5 to 0.75, which is cubed again.
    EXPECT_EQ(row.sizeHint().height(), 5);
    time.advance(75ms);
    EXPECT_NEAR(opacityOf(row), std::pow(0.75, 3), 1e-9);
    time.advance(75ms);
    EXPECT_EQ(row.sizeHint().height(), 40);
    EXPECT_EQ(opacityOf(row), 1);
    // Coming back to full height is not a departure, so the signal stays silent.
    EXPECT_EQ(departedCount, 0);

    row.setDeparting(true);
    time.advance(300ms);
    EXPECT_EQ(row.sizeHint().height(), 0);
    EXPECT_EQ(departedCount, 1);
}

struct Named {
    QString id;
};

class NamedRow : public DepartingRow {
public:
    explicit NamedRow(const Named&) : DepartingRow(new Bar) {}
    void apply(const Named&) {}
};

TEST(DepartingRow, KeyedRowsFoldRemovedRowsAwayAndThenDeleteThem)
{
    FakeTime time;
    KeyedRows<Named, NamedRow> rows([](const Named& n) { return n.id; },
                                    [](const Named& n) { return new NamedRow(n); });
    rows.setDeparture(DepartingRow::departure());
    rows.resize(200, 200);
    rows.show();
    rows.apply({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
    // A QPointer turns null when the row is deleted, which the end of the test relies on.
    QPointer<NamedRow> b = rows.rowFor(QStringLiteral("b"));
    NamedRow* c = rows.rowFor(QStringLiteral("c"));
    ASSERT_TRUE(b && c);

    rows.apply({{QStringLiteral("a")}, {QStringLiteral("c")}});
    time.advance(150ms);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->height(), 5);
    // Row a takes 40 pixels and the folding b still takes 5, so c sits at 45. It reaches 40 once b
    // is gone.
    EXPECT_EQ(c->y(), 45);

    time.advance(200ms);
    // No event loop runs here, so deferred deletions have to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(c->y(), 40);
    EXPECT_EQ(rows.count(), 2);
}

} // namespace
} // namespace qb
