// A friend's actions driven through the real rows over the mail scope and the mock back end.
#include "core/data/models/report_target.h"
#include "core/widgets/context_actions/context_actions_region.h"
#include "core/widgets/context_actions/cursor_menu_overlay.h"
#include "core/widgets/context_actions/cursor_menu_surface.h"
#include "core/widgets/moderation/block_button.h"
#include "core/widgets/moderation/report_card.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_dialog_frame.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/toast_view.h"
#include "features/mail/scope/mail_scope.h"
#include "features/mail/screens/correspondent_actions.h"
#include "features/mail/screens/correspondent_row.h"
#include "features/mail/screens/mail_list_row.h"
#include "support/await_task.h"
#include "support/qt_printers.h"
#include "support/recording_haptics.h"
#include "support/ui/screen/screen_host.h"
#include "toolkit/overlay_host.h"

#include <QAccessible>
#include <QApplication>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The friends of the book as rows that follow the scope's state, as the book's list does.
class Book : public QWidget {
public:
    explicit Book(std::shared_ptr<LarkMoorAPI> api)
    {
        new MailScope(this, std::move(api));
        // Building the layout with the widget as its parent also installs it, so `layout()` is
        // valid on the next line and in `apply`.
        new QVBoxLayout(this);
        layout()->setAlignment(Qt::AlignTop);
    }

    // Keyed by person id. Rows are added but never taken out, so a test can still read the row of
    // a friend who has left the state.
    QHash<QString, CorrespondentRow*> rows;
    QList<Correspondent> sentTrackTo;

private:
    // Updates known rows in place and appends a row for each new friend at the end, whatever their
    // position in the state. A friend missing from the state isn't visited, so that row keeps the
    // last data and departing flag it was given.
    void apply(MailScope& scope)
    {
        for (const Correspondent& person : scope.state().friends) {
            const bool departing = scope.state().departingIds.contains(person.id);
            // `value` gives a null pointer for an unknown id, which is what sends a new friend on
            // to the creation below.
            if (CorrespondentRow* row = rows.value(person.id)) {
                row->apply(person, false, false, departing);
                continue;
            }
            auto* row = new CorrespondentRow({.correspondent = person,
                                              .onSendTrack = [this](const Correspondent& c) { sentTrackTo.append(c); },
                                              .departing = departing});
            rows.insert(person.id, row);
            layout()->addWidget(row);
        }
    }

    // Stays the last member: the callback uses `rows`, which must be constructed before the link
    // and destroyed after it.
    ScopeLink<MailScope> _link{this, &MailScope::stateChanged, [this](MailScope& scope) { apply(scope); }};
};

// Opens a `Book` over the mock back end and drives it by clicks, keys and overlays. The helpers
// look at the topmost overlay, so a test closes or answers what it opened before it opens
// something else.
class CorrespondentActions : public ScreenHost {
protected:
    void SetUp() override
    {
        ScreenHost::SetUp();
        useScenario(MockScenario::lived);
        book = open(new Book(sharedApi()));
        // A failure here skips the test body, so neither the `at(0)` below nor a test runs on an
        // empty book.
        ASSERT_GE(book->rows.size(), 2);
        // Whoever is first in the state plays this part, so the tests compare with
        // `ada->correspondent()` instead of a fixed name.
        ada = book->rows.value(MailScope::stateOf(book).friends.at(0).id);
    }

    MailScope* scope() const { return &MailScope::scopeControllerOf(book); }
    void wait() { host.time().advance(400ms); }
    // Opens the row's menu with a secondary click and gives its items' names.
    CursorMenuSurface* openMenu(CorrespondentRow* row)
    {
        input.click(row->row(), {}, Qt::RightButton);
        wait();
        // On an empty list this asks for index -1, and `value` answers null where `last` would
        // assert. The cast passes null on, so a menu that didn't open comes back as nullptr.
        auto* menu =
            qobject_cast<CursorMenuOverlay*>(host.overlays().entries().value(host.overlays().entries().size() - 1));
        return menu ? menu->surface() : nullptr;
    }
    static QStringList labelsOf(CursorMenuSurface* surface)
    {
        QStringList labels;
        for (TappableArea* item : surface->rows())
            labels.append(QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name));
        return labels;
    }
    // Finds the item by its accessible name and taps the row at the same index: with "Send a
    // track", "Pin", "Report", "Block", the label "Report" gives 2. A failed assertion leaves only
    // this helper, and the calling test goes on.
    void choose(CorrespondentRow* row, const QString& label)
    {
        CursorMenuSurface* surface = openMenu(row);
        ASSERT_TRUE(surface);
        const int index = int(labelsOf(surface).indexOf(label));
        // A missing label gives -1, which must not reach `at` below.
        ASSERT_GE(index, 0) << label.toStdString();
        surface->rows().at(index)->tap();
        wait();
    }
    // Null when nothing is open and also when the topmost overlay is something else, such as a
    // menu, so asserting on it proves a dialog is on top.
    KitDialogFrame* dialog() const
    {
        const QList<QWidget*>& entries = host.overlays().entries();
        return entries.isEmpty() ? nullptr : qobject_cast<KitDialogFrame*>(entries.last());
    }
    int blocks() const { return sentTo(QStringLiteral("POST"), QStringLiteral("/api/mail/v1/blocks")); }
    QStringList toasts() const
    {
        QStringList titles;
        for (ToastView* toast : host.findChildren<ToastView*>())
            titles.append(toast->title());
        return titles;
    }

    RecordingHaptics haptics;
    // Declared after `haptics`, which it refers to, so it is destroyed first.
    ServiceOverride<Haptics> hapticsOverride{haptics};
    Book* book = nullptr;
    CorrespondentRow* ada = nullptr;
};

// A friend who renames: the menu opened from the row is titled with the new name.
TEST_F(CorrespondentActions, TheMenuTitleFollowsARename)
{
    // The rename goes straight to the row and leaves the scope's state alone, so the title can
    // only come from what the row was last given.
    Correspondent renamed = ada->correspondent();
    renamed.name = QStringLiteral("Ada Renamed");
    ada->apply(renamed, false, false, false);
    CursorMenuSurface* menu = openMenu(ada);
    ASSERT_TRUE(menu);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name), QStringLiteral("Ada Renamed"));
    qobject_cast<CursorMenuOverlay*>(host.overlays().entries().last())->close();
    wait();
}

// Pin and Unpin trade places as the pin reaches the back end and comes back in the row; the own row has
// only the first two actions.
TEST_F(CorrespondentActions, TheMenuOffersWhatFitsThePersonAndPinningFollows)
{
    // The scenario decides whether this friend starts pinned, so the expected labels are worked
    // out from the row: a pinned friend is offered "Unpin" first and "Pin" afterwards.
    const bool wasPinned = ada->correspondent().isPinned;
    const QString pinLabel = wasPinned ? QStringLiteral("Unpin") : QStringLiteral("Pin");
    CursorMenuSurface* menu = openMenu(ada);
    ASSERT_TRUE(menu);
    EXPECT_EQ(labelsOf(menu), QStringList({"Send a track", pinLabel, "Report", "Block"}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name), ada->correspondent().displayName());
    qobject_cast<CursorMenuOverlay*>(host.overlays().entries().last())->close();
    wait();

    choose(ada, pinLabel);
    // The row changes only once the new state has come back through `Book::apply`, so everything
    // below has to wait for this.
    settle();
    const QString path = QStringLiteral("/api/mail/v2/correspondents/") + ada->correspondent().id;
    EXPECT_EQ(sentTo(QStringLiteral("PATCH"), path), 1);
    EXPECT_EQ(ada->correspondent().isPinned, !wasPinned);
    EXPECT_EQ(ada->row()->pinView()->isVisibleTo(ada->row()), !wasPinned);
    menu = openMenu(ada);
    ASSERT_TRUE(menu);
    EXPECT_EQ(labelsOf(menu), QStringList({"Send a track", wasPinned ? "Pin" : "Unpin", "Report", "Block"}));

    // `Book` makes rows for friends, so the user's own actions are asked for directly. The pin is
    // flipped on a local copy, which checks both labels without a round trip.
    Correspondent self = *MailScope::stateOf(book).self;
    for (const bool pinned : {false, true}) {
        self.isPinned = pinned;
        QStringList labels;
        for (const ContextMenuAction& action : correspondentActions(book, scope(), self, {}))
            labels.append(action.label);
        EXPECT_EQ(labels, QStringList({"Send a track", pinned ? "Unpin" : "Pin"}));
    }
}

// The keyboard's secondary click: the Menu key, or Shift+F10, on the focused row opens the same menu below it,
// and closing it gives the focus back.
TEST_F(CorrespondentActions, TheMenuKeyOnAFocusedRowOpensItsMenu)
{
    // Both pairs need the same type for the braced list to be deduced, hence the explicit
    // `KeyboardModifiers` around the single Shift flag.
    for (const auto& [key, modifiers] : {std::pair{int(Qt::Key_Menu), Qt::KeyboardModifiers()},
                                         std::pair{int(Qt::Key_F10), Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(key);
        ada->row()->area()->setFocus(Qt::TabFocusReason);
        input.key(key, modifiers);
        wait();
        auto* menu = qobject_cast<CursorMenuOverlay*>(host.overlays().entries().value(0));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(labelsOf(menu->surface()).size(), 4);
        menu->close();
        wait();
        EXPECT_EQ(QApplication::focusWidget(), ada->row()->area());
    }
}

TEST_F(CorrespondentActions, SendATrackRunsTheCallersActionWithThatFriend)
{
    choose(ada, QStringLiteral("Send a track"));
    ASSERT_EQ(book->sentTrackTo.size(), 1);
    EXPECT_EQ(book->sentTrackTo.first().id, ada->correspondent().id);
}

TEST_F(CorrespondentActions, ACancelledBlockChangesNothingAndAConfirmedOneFoldsTheRowAway)
{
    choose(ada, QStringLiteral("Block"));
    ASSERT_TRUE(dialog());
    // Dismissing the question must leave no trace: no request, no haptic and no departing row. The
    // second half then starts from the same state.
    dialog()->dismiss();
    settle();
    EXPECT_EQ(blocks(), 0);
    EXPECT_TRUE(haptics.performed.isEmpty());
    EXPECT_FALSE(ada->departing());

    const QString id = ada->correspondent().id;
    choose(ada, QStringLiteral("Block"));
    ASSERT_TRUE(dialog());
    dialog()->findChild<KitButton*>(QStringLiteral("confirm"))->activate();
    // A short step instead of `settle`, so that the fold is caught under way. The checks fall 50,
    // 200 and 400 ms after the confirmation: departing, still partly open, fully folded.
    host.time().advance(50ms);
    EXPECT_EQ(blocks(), 1);
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::mediumImpact});
    ASSERT_TRUE(ada->departing());
    host.time().advance(150ms);
    EXPECT_GT(ada->factor(), 0.0);
    host.time().advance(200ms);
    EXPECT_EQ(ada->factor(), 0.0);
    // The friend is gone from the state by now, while the row can still be read because `Book`
    // keeps it.
    EXPECT_FALSE(
        std::ranges::any_of(MailScope::stateOf(book).friends, [&id](const Correspondent& c) { return c.id == id; }));
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(CorrespondentActions, AFailedBlockSaysSoAndAnswersNo)
{
    script(QStringLiteral("POST"), QStringLiteral("/api/mail/v1/blocks"), 403);
    // Called directly instead of through the menu, to keep hold of the task and read its answer.
    // The task stays pending until the dialog is answered, so it is awaited only after the
    // confirmation.
    auto blocked = blockCorrespondent(ada, scope(), ada->correspondent());
    wait();
    ASSERT_TRUE(dialog());
    dialog()->findChild<KitButton*>(QStringLiteral("confirm"))->activate();
    settle();
    EXPECT_FALSE(awaitTask(std::move(blocked)));
    EXPECT_EQ(toasts(), QStringList{"Couldn't block"});
    EXPECT_FALSE(ada->departing());
    EXPECT_TRUE(haptics.performed.isEmpty());
}

// The report sheet's block offer asks the same question as the menu's Block.
TEST_F(CorrespondentActions, TheReportSheetsBlockOfferAsksTheSameQuestion)
{
    choose(ada, QStringLiteral("Report"));
    settle();
    auto* card = host.findChild<ReportCard*>();
    ASSERT_TRUE(card);
    auto* other = host.findChild<KitPressable*>(QStringLiteral("other"));
    ASSERT_TRUE(other);
    other->activate();
    settle();
    auto* block = card->findChild<BlockButton*>();
    ASSERT_TRUE(block);
    block->activate();
    wait();
    ASSERT_TRUE(dialog());
    dialog()->findChild<KitButton*>(QStringLiteral("confirm"))->activate();
    settle();
    EXPECT_EQ(blocks(), 1);
    // `contains` and not an exact list, since `performed` also holds whatever earlier steps
    // through the sheet may have added.
    EXPECT_TRUE(haptics.performed.contains(HapticFeedback::mediumImpact));
    EXPECT_TRUE(ada->departing());
}

} // namespace
} // namespace qb
