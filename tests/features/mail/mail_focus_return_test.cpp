// Where the focus goes back to when what a control of the narrow mail book opened closes, and whether it
// shows the ring: after a key it does, after a click it does not. Where it lands when a click makes Qt move it
// on: in the page, without the ring.
#include "core/widgets/reaction/panel/segment_cell.h"
#include "core/widgets/scroll/screen_header_back_button.h"
#include "desktop_kit/keyboard_focus.h"
#include "features/mail/conversation/screens/conversation_ui.h"
#include "features/mail/conversation/screens/letter_bubble.h"
#include "features/mail/conversation/screens/reaction_sheet.h"
#include "features/mail/conversation/screens/thread_letter.h"
#include "mail_tab.h"
#include "support/ui/accessible_nodes.h"

#include <QApplication>
#include <functional>

namespace qb {
namespace {

using namespace std::chrono_literals;

class MailFocusReturn : public MailTab {
protected:
    void wait() { host.time().advance(1000ms); }
    TappableArea* rowStop() const
    {
        return rowOf(feed<MailScope>().state().living().first().id)->friendRow()->row()->area();
    }
    SkinTapTarget* inviteTarget() const { return book().panel().inviteTarget(); }
    QWidget* back() const
    {
        auto* button = space(ShellTab::mail).openedObject()->widget()->findChild<ScreenHeaderBackButton*>();
        return button ? &button->target() : nullptr;
    }
    // The keyboard on `control`, then Enter.
    void enter(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        input.key(Qt::Key_Return);
        wait();
    }
    // The row's menu item with this name, the menu opened by a secondary click or by the Menu key.
    TappableArea* menuItem(const QString& label, bool keys)
    {
        if (keys) {
            rowStop()->setFocus(Qt::TabFocusReason);
            input.key(Qt::Key_Menu);
        } else {
            input.click(rowStop(), {}, Qt::RightButton);
        }
        wait();
        auto* menu = qobject_cast<CursorMenuOverlay*>(host.overlays().entries().value(0));
        for (TappableArea* item : menu ? menu->surface()->rows() : QList<TappableArea*>())
            if (QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name) == label)
                return item;
        return nullptr;
    }
    // A press on the barrier above the sheet's card.
    void pressOutside()
    {
        input.click(QPoint(host.width() / 2, 20));
        wait();
    }
    void escape()
    {
        input.key(Qt::Key_Escape);
        wait();
    }

    SkinTapTarget* searchTarget() const { return book().panel().searchTarget(); }

    enum class Opener { row, report, invite, search };
    // Opens what `opener` opens by clicks or by keys, then closes it: Back, or a press outside the sheet,
    // clicked; Back by Enter, or Escape.
    void openAndClose(Opener opener, bool openByKeys, bool closeByKeys)
    {
        switch (opener) {
        case Opener::row:
            openByKeys ? enter(rowStop()) : click(rowStop());
            closeByKeys ? enter(back()) : click(back());
            return;
        case Opener::report:
            openByKeys ? enter(menuItem(QStringLiteral("Report"), true))
                       : click(menuItem(QStringLiteral("Report"), false));
            break;
        case Opener::invite:
            openByKeys ? enter(inviteTarget()) : click(inviteTarget());
            break;
        case Opener::search:
            // Closed empty: Escape in the field, or its × clicked.
            openByKeys ? enter(searchTarget()) : click(searchTarget());
            closeByKeys ? escape() : click(&field()->suffix());
            return;
        }
        closeByKeys ? escape() : pressOutside();
    }
    void click(QWidget* control)
    {
        input.click(control);
        wait();
    }
};

TEST_F(MailFocusReturn, TheFocusGoesBackToTheOpenerWithTheRingOnlyAfterAKey)
{
    using enum Opener;
    const struct {
        const char* what;
        Opener opener;
        bool openByKeys;
        bool closeByKeys;
        bool ring;
    } cases[] = {
        {"a row clicked open, Back clicked", row, false, false, false},
        {"a row opened by Enter, Back by Enter", row, true, true, true},
        {"a row opened by Enter, Back clicked", row, true, false, false},
        {"Report from the row's menu by keys, Escape", report, true, true, true},
        {"Report from the row's menu by clicks, a press outside", report, false, false, false},
        {"Invite clicked, Escape", invite, false, true, true},
        {"Invite clicked, a press outside", invite, false, false, false},
        {"Invite by Enter, a press outside", invite, true, false, false},
        {"Search clicked, Escape in the field", search, false, true, true},
        {"Search clicked, the field's × clicked", search, false, false, false},
        {"Search by Enter, the field's × clicked", search, true, false, false},
    };
    useScenario(MockScenario::lived);
    openMail(500);
    ASSERT_FALSE(feed<MailScope>().state().living().isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openAndClose(c.opener, c.openByKeys, c.closeByKeys);
        ASSERT_TRUE(host.overlays().entries().isEmpty()) << "all closed";
        ASSERT_TRUE(space(ShellTab::mail).atRoot());
        QWidget* expected = c.opener == invite   ? static_cast<QWidget*>(inviteTarget())
                            : c.opener == search ? static_cast<QWidget*>(searchTarget())
                                                 : rowStop();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, expected) << (focus ? accessibleNodeOf(&host, focus).name.toStdString() : "nothing");
        EXPECT_EQ(KeyboardFocus::shownOn(expected), c.ring);
    }
}

// A click that makes Qt move the focus on (the clicked control hides or goes) or that opens a sheet leaves the
// focus in the page or the sheet, never on the window's caption buttons, and never with the ring.
TEST_F(MailFocusReturn, AfterAClickTheFocusStaysInThePageWithoutTheRing)
{
    script(QStringLiteral("GET"), kMailBook, 404, {}, Times::once);
    useScenario(MockScenario::lived);
    openMail(500);
    const auto sheetEntry = [this] {
        const QList<QWidget*>& entries = host.overlays().entries();
        return entries.isEmpty() ? nullptr : entries.last();
    };
    const struct {
        const char* what;
        std::function<void()> click;
        // Where the focus lands; the caption buttons are outside every one.
        std::function<QWidget*()> within;
    } rows[] = {
        {"Retry on the failed book, which the loader replaces",
         [&] {
             auto* retry = book().phase().child()->findChild<StateAction*>();
             ASSERT_TRUE(retry);
             // Where the platform's click puts the focus.
             retry->setFocus(Qt::MouseFocusReason);
             click(retry);
         },
         [&] { return &book(); }},
        {"the × of an empty search, which closes it",
         [&] {
             click(searchTarget());
             ASSERT_TRUE(field());
             click(&field()->suffix());
         },
         [&] { return searchTarget(); }},
        {"a received letter, which opens its reaction sheet",
         [&] {
             click(rowStop());
             ThreadLetter* received = nullptr;
             for (ThreadLetter* letter : space(ShellTab::mail).openedObject()->widget()->findChildren<ThreadLetter*>())
                 if (!received && letter->fields().letter.direction == ConversationDirection::received &&
                     letter->fields().onReact)
                     received = letter;
             ASSERT_TRUE(received);
             click(received->bubble()->area());
             ASSERT_TRUE(sheetEntry() && sheetEntry()->findChild<ReactionSheet*>());
         },
         [&] { return sheetEntry(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.click();
        QWidget* within = row.within();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing focused";
        EXPECT_TRUE(within && (focus == within || within->isAncestorOf(focus))) << focus->metaObject()->className();
        EXPECT_FALSE(KeyboardFocus::shownOn(focus));
        for (const SegmentCell* cell : within ? within->findChildren<SegmentCell*>() : QList<SegmentCell*>())
            EXPECT_FALSE(cell->isFocused()) << "in its focus pose";
    }
}

} // namespace
} // namespace qb
