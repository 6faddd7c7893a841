// Where the focus goes when the row that holds it leaves a keyed list.
#include "desktop_kit/kit_button.h"
#include "kit_host.h"
#include "support/flush_deletes.h"
#include "support/ui/window_input.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace qb {
namespace {

struct LeavingTrack {
    QString id;
};

class LeavingTrackRow : public KitButton {
public:
    explicit LeavingTrackRow(const LeavingTrack& track) : KitButton(Variant::ghost, track.id), id(track.id) {}
    void apply(const LeavingTrack&) {}
    QSize sizeHint() const override { return QSize(200, 40); }
    QString id;
};

using LeavingTracks = KeyedRows<LeavingTrack, LeavingTrackRow>;

QList<LeavingTrack> leavingTracks(const QString& ids)
{
    QList<LeavingTrack> out;
    for (QChar id : ids)
        out.append({QString(id)});
    return out;
}

// A page with a control at its top, a list under it, and the empty state the page shows in the list's
// place once the list has no rows.
struct LeavingRowsPage {
    explicit LeavingRowsPage(const QString& ids)
    {
        top = host.place(new KitButton(KitButton::Variant::outline, QStringLiteral("Filter")), QPoint(20, 10),
                         QSize(120, 40));
        view = host.place(new ScrollView, QPoint(20, 60), QSize(300, 240));
        rows = new LeavingTracks([](const LeavingTrack& t) { return t.id; },
                                 [](const LeavingTrack& t) { return new LeavingTrackRow(t); }, 40);
        view->setContent(rows);
        rows->apply(leavingTracks(ids));
        empty = host.place(new KitButton(KitButton::Variant::outline, QStringLiteral("Nothing here")), QPoint(20, 60),
                           QSize(200, 40));
        empty->hide();
        QApplication::setActiveWindow(&host);
        top->installEventFilter(&topFocused);
    }

    // Counts the focus the page's top control takes.
    struct Counter : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::FocusIn;
            return false;
        }
        int count = 0;
    };

    KitHost host{Brightness::light, QSize(480, 360)};
    KitButton* top;
    ScrollView* view;
    LeavingTracks* rows;
    KitButton* empty;
    Counter topFocused;
};

TEST(KeyedRowsFocus, AFocusedRowThatLeavesHandsTheFocusToTheNearestRowThatStays)
{
    const struct {
        const char* what;
        const char* ids;
        const char* focused;
        const char* after;
        bool folds;           // the row leaves with a fold that has not ended yet
        const char* lands;    // a row, or "" for the page's empty state
        Qt::FocusReason from; // how the focus came to the row
    } cases[] = {
        {"the next row (Unarchive by keyboard)", "abcde", "c", "abde", false, "d", Qt::TabFocusReason},
        {"the next row, no ring after a click", "abcde", "c", "abde", false, "d", Qt::MouseFocusReason},
        {"the last row: the previous one", "abcde", "e", "abcd", false, "d", Qt::TabFocusReason},
        {"the next one that stays", "abcde", "b", "ade", false, "d", Qt::TabFocusReason},
        {"at once while it folds away", "abcde", "c", "abde", true, "d", Qt::TabFocusReason},
        {"the only row: the list's empty state", "a", "a", "", false, "", Qt::TabFocusReason},
        {"the only row, once folded: the empty state", "a", "a", "", true, "", Qt::BacktabFocusReason},
        {"the only row, no ring after a click", "a", "a", "", false, "", Qt::MouseFocusReason},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LeavingRowsPage page(QString::fromLatin1(c.ids));
        QList<std::function<void()>> folding;
        if (c.folds)
            page.rows->setDeparture([&](QWidget*, std::function<void()> done) { folding.append(std::move(done)); });
        LeavingTrackRow* focused = page.rows->rowFor(QString::fromLatin1(c.focused));
        ASSERT_NE(focused, nullptr);
        if (c.from == Qt::MouseFocusReason)
            focused->setFocus(c.from);
        else
            focusAfterAKey(focused, c.from);

        const QList<LeavingTrack> after = leavingTracks(QString::fromLatin1(c.after));
        page.rows->apply(after);
        page.empty->setVisible(after.isEmpty());
        if (QString::fromLatin1(c.lands).isEmpty()) {
            // The page shows its empty state in the same turn; the row's fold ends after it.
            for (const auto& done : folding)
                done();
        }
        flushDeletes();
        QCoreApplication::sendPostedEvents();

        QWidget* expected =
            QString::fromLatin1(c.lands).isEmpty() ? page.empty : page.rows->rowFor(QString::fromLatin1(c.lands));
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_EQ(static_cast<KitButton*>(expected)->showsFocusRing(), c.from != Qt::MouseFocusReason);
        EXPECT_EQ(page.topFocused.count, 0);
    }
}

} // namespace
} // namespace qb
