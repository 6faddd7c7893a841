// Where the focus goes when the control that holds it is rebuilt or goes away.
#include "desktop_kit/focus_hand_over.h"
#include "desktop_kit/kit_button.h"
#include "kit_host.h"
#include "support/ui/window_input.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace qb {
namespace {

// A page of three buttons in a column beside a button outside it, as a window's caption stands beside
// its page.
struct HandOverPage {
    HandOverPage()
    {
        page = host.place(new QWidget, QPoint(0, 0), QSize(200, 300));
        for (int i = 0; i < 3; ++i) {
            auto* button = new KitButton(KitButton::Variant::outline, QString::number(i), page);
            button->setGeometry(20, 20 + 80 * i, 120, 40);
            button->show();
            buttons.append(button);
        }
        outside = host.place(new KitButton(KitButton::Variant::outline, QStringLiteral("outside")), QPoint(300, 180));
        host.activateWindow();
        QApplication::setActiveWindow(&host);
    }
    KitButton* button(int i) const { return qobject_cast<KitButton*>(buttons.at(i).data()); }

    KitHost host{Brightness::light, QSize(480, 320)};
    QWidget* page;
    QList<QPointer<QWidget>> buttons;
    KitButton* outside;
};

TEST(FocusHandOver, GoesToTheWantedControlElseTheNotedOneElseTheNearestOfThePage)
{
    const struct {
        const char* what;
        int focused;     // the button with the focus when the hand-over is noted
        int wanted;      // -1: none
        QList<int> gone; // deleted before the hand-over
        int lands;       // -1: the focus is not moved
    } cases[] = {
        {"the wanted control", 0, 2, {}, 2},
        {"the wanted one gone: the noted one", 0, 2, {2}, 0},
        {"both gone: the page's control nearest to the noted one", 2, 0, {0, 2}, 1},
        {"never outside the page", 1, -1, {0, 1, 2}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HandOverPage at;
        at.button(c.focused)->setFocus(Qt::OtherFocusReason);
        const FocusHandOver handOver = FocusHandOver::ofFocusIn(at.page);
        ASSERT_FALSE(handOver.isEmpty());
        const QPointer<QWidget> wanted = c.wanted < 0 ? nullptr : at.buttons.at(c.wanted).data();
        for (int i : c.gone)
            delete at.buttons.at(i).data();
        // Where Qt leaves the focus when its holder goes: anywhere, here outside the page.
        at.outside->setFocus(Qt::OtherFocusReason);
        handOver.to(wanted);
        EXPECT_EQ(QApplication::focusWidget(), c.lands < 0 ? at.outside : at.buttons.at(c.lands).data());
    }
}

// The order a page reads in, not the order its controls were made in: its first stop is the one read first,
// and of two controls as near to the one that went, the one read first takes the focus.
TEST(FocusHandOver, ReadsThePageInTabOrderNotInTheOrderItsControlsWereMade)
{
    KitHost host{Brightness::light, QSize(480, 320)};
    QWidget* page = host.place(new QWidget, QPoint(0, 0), QSize(440, 300));
    const auto button = [page](const char* name, QRect geometry) {
        auto* made = new KitButton(KitButton::Variant::outline, QString::fromLatin1(name), page);
        made->setGeometry(geometry);
        made->show();
        return made;
    };
    // From the bottom right up to the top left.
    button("right", {300, 100, 100, 40});
    KitButton* middle = button("middle", {160, 100, 100, 40});
    KitButton* left = button("left", {20, 100, 100, 40});
    KitButton* top = button("top", {20, 20, 100, 40});
    QApplication::setActiveWindow(&host);
    EXPECT_EQ(FocusHandOver::firstStopIn(page), top);

    middle->setFocus(Qt::TabFocusReason);
    const FocusHandOver handOver = FocusHandOver::ofFocusIn(page);
    delete middle;
    handOver.to();
    EXPECT_EQ(QApplication::focusWidget(), left);
}

TEST(FocusHandOver, NothingNotedOutsideThePageMovesNothing)
{
    HandOverPage at;
    at.outside->setFocus(Qt::OtherFocusReason);
    const FocusHandOver handOver = FocusHandOver::ofFocusIn(at.page);
    EXPECT_TRUE(handOver.isEmpty());
    handOver.to(at.button(0));
    EXPECT_EQ(QApplication::focusWidget(), at.outside);
}

// The ring shows on the new holder when the last input was a key, not after a click.
TEST(FocusHandOver, TheRingFollowsTheKeyboard)
{
    for (const bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "from the keyboard" : "from a click");
        HandOverPage at;
        if (keyboard) {
            focusAfterAKey(at.button(0));
        } else {
            at.host.click(at.button(0));
            at.button(0)->setFocus(Qt::MouseFocusReason);
        }
        const FocusHandOver handOver = FocusHandOver::ofFocusIn(at.page);
        delete at.buttons.at(0).data();
        handOver.to(at.button(1));
        EXPECT_TRUE(at.button(1)->hasFocus());
        EXPECT_EQ(at.button(1)->showsFocusRing(), keyboard);
    }
}

TEST(FocusHandOver, AControlWithoutAFocusOfItsOwnStillTakesItWhenWanted)
{
    HandOverPage at;
    at.button(0)->setFocus(Qt::TabFocusReason);
    auto* text = new QWidget(at.page);
    text->setGeometry(20, 260, 100, 20);
    text->show();
    handFocusTo(text, at.page);
    EXPECT_EQ(QApplication::focusWidget(), text);
    EXPECT_EQ(FocusHandOver::firstStopIn(at.page), at.button(0));
}

} // namespace
} // namespace qb
