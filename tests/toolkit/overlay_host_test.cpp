#include "sample_scopes.h"
#include "support/await_task.h"
#include "support/flush_deletes.h"
#include "toolkit/focus_root.h"
#include "toolkit/overlay_answer.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Delivers what the current turn of the event loop posted, as the loop does before its next turn.
void endTurn()
{
    QCoreApplication::sendPostedEvents();
}

void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window->focusWidget(), &event);
}

TEST(OverlayHost, CoversTheFrameAndStacksItsEntries)
{
    QWidget frame;
    frame.resize(800, 600);
    frame.show();
    auto* page = new QWidget(&frame);
    auto* host = new OverlayHost(&frame);
    EXPECT_EQ(host->geometry(), QRect(0, 0, 800, 600));
    EXPECT_FALSE(host->isVisibleTo(&frame)); // nothing to show, nothing to catch
    EXPECT_EQ(OverlayHost::maybeOf(page), host);

    auto* sheet = new QWidget;
    auto* toast = new QWidget;
    host->insert(sheet);
    toast->setGeometry(20, 500, 200, 40);
    host->insert(toast, OverlayHost::Fit::free);
    EXPECT_TRUE(host->isVisibleTo(&frame));
    EXPECT_EQ(host->entries(), (QList<QWidget*>{sheet, toast}));
    EXPECT_EQ(host->children().indexOf(toast), host->children().size() - 1);
    EXPECT_EQ(sheet->geometry(), host->rect());

    // A page added later stays below the overlays.
    auto* later = new QWidget(&frame);
    EXPECT_GT(frame.children().indexOf(host), frame.children().indexOf(later));

    frame.resize(1000, 700);
    EXPECT_EQ(host->geometry(), QRect(0, 0, 1000, 700));
    EXPECT_EQ(sheet->geometry(), QRect(0, 0, 1000, 700));
    EXPECT_EQ(toast->geometry(), QRect(20, 500, 200, 40));
}

TEST(OverlayHost, TakesInputOnlyInsideItsEntries)
{
    QWidget frame;
    frame.resize(800, 600);
    frame.show();
    auto* host = new OverlayHost(&frame);
    auto* toast = new QWidget;
    toast->setGeometry(20, 500, 200, 40);
    host->insert(toast, OverlayHost::Fit::free);
    endTurn();
    EXPECT_EQ(host->mask(), QRegion(20, 500, 200, 40));
    // Moved and resized many times in one turn, as an animated toast would between two frames: the area
    // is worked out once, when the turn ends.
    for (int x = 21; x <= 40; ++x) {
        toast->move(x, 500);
        toast->resize(180 + x, 40);
    }
    EXPECT_EQ(host->mask(), QRegion(20, 500, 200, 40));
    endTurn();
    EXPECT_EQ(host->mask(), QRegion(40, 500, 220, 40));

    QPointer<QWidget> gone = toast;
    host->remove(toast);
    endTurn();
    EXPECT_FALSE(host->isVisibleTo(&frame));
    EXPECT_TRUE(host->entries().isEmpty());
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
    host->remove(new QWidget(host)); // not an entry: ignored
}

TEST(OverlayHost, ForgetsAnEntryDeletedByItsOwner)
{
    QWidget frame;
    frame.resize(400, 300);
    auto* host = new OverlayHost(&frame);
    auto* menu = new QWidget;
    menu->setGeometry(10, 10, 50, 50);
    auto* tooltip = new QWidget;
    tooltip->setGeometry(100, 100, 20, 20);
    host->insert(menu, OverlayHost::Fit::free);
    host->insert(tooltip, OverlayHost::Fit::free);
    delete menu;
    EXPECT_EQ(host->entries(), QList<QWidget*>{tooltip});
    endTurn();
    EXPECT_EQ(host->mask(), QRegion(100, 100, 20, 20));
}

// A sheet opened from a page sees what the page publishes, as the page does, and what says where a
// widget lies in the window from the frame, as any entry does; lookups from a nested entry go through
// both openers, and links inside hear of scopes that come and go above an opener.
TEST(OverlayHost, AnEntrysLookupsGoOnFromItsOpener)
{
    QWidget frame;
    frame.resize(400, 300);
    auto* framePadding = new ViewPaddingScope(&frame, QMarginsF(0, 30, 0, 0));
    auto* frameAccount = new SampleAccountScope(&frame);
    auto* page = new QWidget(&frame);
    new ViewPaddingScope(page, QMarginsF(0, 0, 0, 80));
    auto* account = new SampleAccountScope(page);
    auto* button = new QWidget(page);
    auto* host = new OverlayHost(&frame);

    auto* sheet = new QWidget;
    auto* content = new QWidget(sheet);
    int lensCalls = 0;
    ScopeLink<SampleLensScope> lens(content, &SampleLensScope::lensChanged, [&](SampleLensScope&) { ++lensCalls; });
    host->insert(sheet, OverlayHost::Fit::cover, OverlayHost::Modality::none, button);
    EXPECT_EQ(maybeScopeOf<SampleAccountScope>(content), account);
    EXPECT_EQ(maybeScopeOf<ViewPaddingScope>(content), framePadding);

    auto* nested = new QWidget;
    auto* inner = new QWidget(nested);
    host->insert(nested, OverlayHost::Fit::cover, OverlayHost::Modality::none, content);
    EXPECT_EQ(maybeScopeOf<SampleAccountScope>(inner), account);

    // A scope made above the opener later reaches the link inside the sheet once it is whole.
    EXPECT_EQ(lens.get(), nullptr);
    auto* pageLens = new SampleLensScope(page);
    endTurn();
    EXPECT_EQ(lensCalls, 1);
    EXPECT_EQ(lens.get(), pageLens);

    // Without its opener an entry sees the frame's scopes; without one at all, the same.
    delete page;
    EXPECT_EQ(maybeScopeOf<SampleAccountScope>(content), frameAccount);
    EXPECT_EQ(maybeScopeOf<SampleAccountScope>(inner), frameAccount);
    auto* toast = new QWidget;
    host->insert(toast, OverlayHost::Fit::free);
    EXPECT_EQ(maybeScopeOf<SampleAccountScope>(toast), frameAccount);

    // An opener inside the entry itself would make the lookup go round: refused.
    Scope::setOpener(sheet, inner);
    EXPECT_EQ(maybeScopeOf<SampleAccountScope>(content), frameAccount);
}

struct AnsweringEntry : QWidget {
    OverlayAnswer<QString> answer;
};

TEST(OverlayAnswer, GivesTheFirstAnswerOrNothingWhenTheEntryGoesUnanswered)
{
    QWidget frame;
    auto* host = new OverlayHost(&frame);

    auto* answered = new AnsweringEntry;
    host->insert(answered);
    auto first = answered->answer.result();
    answered->answer.answer(QStringLiteral("keep"));
    answered->answer.answer(QStringLiteral("discard"));
    host->remove(answered);
    EXPECT_EQ(awaitTask(std::move(first)), QStringLiteral("keep"));

    auto* dismissed = new AnsweringEntry;
    host->insert(dismissed);
    auto nothing = dismissed->answer.result();
    host->remove(dismissed);
    EXPECT_EQ(awaitTask(std::move(nothing)), std::nullopt);

    // Destroyed by its owner while awaited.
    auto* dropped = new AnsweringEntry;
    host->insert(dropped);
    auto dropping = dropped->answer.result();
    delete dropped;
    EXPECT_EQ(awaitTask(std::move(dropping)), std::nullopt);
}

// A page with a button that opens a modal entry holding two buttons, in a window whose Tab order is the
// application's.
struct ModalFixture {
    FocusRoot frame;
    QPushButton* opener = new QPushButton(QStringLiteral("Open"), &frame);
    OverlayHost* host = new OverlayHost(&frame);
    QWidget* dialog = new QWidget;
    QPushButton* first = new QPushButton(QStringLiteral("First"), dialog);
    QPushButton* last = new QPushButton(QStringLiteral("Last"), dialog);

    ModalFixture()
    {
        frame.resize(400, 300);
        frame.show();
        opener->setFocus();
        host->insert(dialog, OverlayHost::Fit::cover, OverlayHost::Modality::modal);
    }
};

TEST(OverlayHost, ModalEntryKeepsTabInsideAndGivesFocusBackWhenItCloses)
{
    ModalFixture f;
    EXPECT_EQ(f.frame.focusWidget(), f.first);
    press(&f.frame, Qt::Key_Tab);
    EXPECT_EQ(f.frame.focusWidget(), f.last);
    press(&f.frame, Qt::Key_Tab);
    EXPECT_EQ(f.frame.focusWidget(), f.first);
    press(&f.frame, Qt::Key_Backtab);
    EXPECT_EQ(f.frame.focusWidget(), f.last);
    press(&f.frame, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.frame.focusWidget(), f.first);

    f.host->remove(f.dialog);
    EXPECT_EQ(f.frame.focusWidget(), f.opener);
}

TEST(OverlayHost, EscapeDismissesAModalEntry)
{
    ModalFixture f;
    QPointer<QWidget> dialog = f.dialog;
    press(&f.frame, Qt::Key_Escape);
    EXPECT_TRUE(f.host->entries().isEmpty());
    EXPECT_EQ(f.frame.focusWidget(), f.opener);
    flushDeletes();
    EXPECT_TRUE(dialog.isNull());
}

TEST(OverlayHost, ModalEntryDestroyedByItsOwnerGivesFocusBack)
{
    ModalFixture f;
    delete f.dialog;
    EXPECT_EQ(f.frame.focusWidget(), f.opener);
}

} // namespace
} // namespace qb
