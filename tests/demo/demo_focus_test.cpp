// Where the keyboard is when what held it goes or a click lands beside every control: a page's Back that
// the wider layout has no room for hands the focus to the page, never to the caption's buttons; a click on
// empty space leaves the focus where it was, so the next key rings that control and no pane; and a licence
// text scrolls by keys from its Back, where it opens.
#include "core/widgets/tappable_area.h"
#include "demo/demo_app.h"
#include "demo/demo_driving.h"
#include "desktop_kit/keyboard_focus.h"
#include "features/auth/screens/auth_screen.h"
#include "features/profile/screens/about/license_text_content.h"
#include "features/profile/screens/about/licenses_content.h"
#include "features/shell/screens/shell_ui.h"
#include "toolkit/scroll/scroll_metrics.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

class DemoFocus : public ::testing::Test {
protected:
    QWidget& window() const { return app->window(); }
    QWidget* button(const char* name) const
    {
        return findControl(&window(), QAccessible::Button, QString::fromLatin1(name));
    }
    // The shown control Tab stops at that is named `name`, whatever its role (a door, a row, a tab).
    QWidget* control(const char* name) const
    {
        return findShown<QWidget>(&window(), [&](const QWidget& widget) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&widget));
            return (widget.focusPolicy() & Qt::TabFocus) && node &&
                   node->text(QAccessible::Name) == QString::fromLatin1(name);
        });
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(window().windowHandle(), Qt::Key(key), modifiers);
    }
    // Tab to the button named `name` and Enter on it, then wait for what it opens.
    void open(const char* name, const char* shows)
    {
        ASSERT_TRUE(app->idle([&] { return control(name); })) << "no " << name;
        ASSERT_TRUE(app->tabTo(control(name))) << "Tab never reached " << name;
        press(Qt::Key_Return);
        ASSERT_TRUE(app->idle([&] { return control(shows); })) << name << " opened no " << shows;
    }
    // The focus on a control of the page with its ring: not on a caption button, nor a pane as a whole.
    void expectRingedOnThePage(const char* when) const
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing holds the focus " << when;
        for (const char* caption : {"Minimize", "Maximize", "Close"})
            EXPECT_NE(focus, button(caption)) << "the focus is on " << caption << " " << when;
        EXPECT_TRUE(KeyboardFocus::shownOn(focus)) << focus->metaObject()->className() << " shows no ring " << when;
        EXPECT_LT(focus->width(), window().width() / 2)
            << "the ring goes round " << focus->metaObject()->className() << " " << when;
    }

    std::unique_ptr<DemoApp> app = std::make_unique<DemoApp>(DemoSettings{.density = AppDensity::comfortable});
};

TEST_F(DemoFocus, ABackTheWiderLayoutHasNoRoomForHandsTheFocusToItsPage)
{
    ASSERT_TRUE(app->start(QSize(500, 700)));
    open("Profile", "Blocked");
    open("Blocked", "Back");
    ASSERT_TRUE(app->tabTo(control("Back"), true));
    app->shot(QStringLiteral("focus-on-back-narrow"));
    ASSERT_TRUE(app->resize(QSize(1280, 800)));
    ASSERT_TRUE(app->idle([&] {
        const ShellUI* ui = findShown<ShellUI>(&window());
        return ui && ui->isWide();
    }));
    expectRingedOnThePage("after widening");
    // The person stays on the page they were on: its first stop, not the master's.
    EXPECT_EQ(QApplication::focusWidget(), control("Unblock Lena"));
    app->shot(QStringLiteral("focus-after-widening-from-back"));
}

TEST_F(DemoFocus, AClickBesideTheSignInButtonsThenAKeyLeavesTheFocusOnTheButton)
{
    app = std::make_unique<DemoApp>(DemoSettings{.signedIn = false, .density = AppDensity::comfortable});
    ASSERT_TRUE(app->start(QSize(1280, 800)));
    ASSERT_TRUE(app->idle([&] { return findShown<AuthScreen>(&window()) && control("Continue with Google"); }));
    // With nothing focused yet, and then with the focus on a button.
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, QPoint(60, 400));
    ASSERT_TRUE(app->settle([] { return true; }));
    press(Qt::Key_Down);
    ASSERT_TRUE(app->settle([] { return true; }));
    app->shot(QStringLiteral("focus-sign-in-click-beside-then-a-key"));
    QWidget* google = control("Continue with Google");
    ASSERT_TRUE(app->tabTo(google));
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, QPoint(60, 400));
    ASSERT_TRUE(app->settle([] { return true; }));
    press(Qt::Key_Down);
    ASSERT_TRUE(app->settle([] { return true; }));
    EXPECT_EQ(QApplication::focusWidget(), google);
    expectRingedOnThePage("after a click on empty space and a key");
    app->shot(QStringLiteral("focus-sign-in-after-click-beside"));
}

TEST_F(DemoFocus, AClickOnTheArchiveChipThenTypingRingsNoPane)
{
    ASSERT_TRUE(app->start(QSize(1280, 800)));
    ASSERT_TRUE(app->idle([&] { return control("Archive"); })) << "no Archive chip";
    click(control("Archive"));
    ASSERT_TRUE(app->idle([] { return true; }));
    QWidget* before = QApplication::focusWidget();
    for (const int key : {Qt::Key_A, Qt::Key_B})
        press(key);
    ASSERT_TRUE(app->settle([] { return true; }));
    EXPECT_EQ(QApplication::focusWidget(), before) << "typing moved the focus";
    if (QWidget* focus = QApplication::focusWidget()) {
        EXPECT_LT(focus->width(), window().width() / 2) << focus->metaObject()->className() << " holds the focus";
    }
    app->shot(QStringLiteral("focus-archive-chip-then-typing"));
}

TEST_F(DemoFocus, ALicenceTextScrollsByKeysFromItsBack)
{
    ASSERT_TRUE(app->start(QSize(1280, 800)));
    open("Profile", "About");
    open("About", "Open source licenses");
    open("Open source licenses", "Back");
    const auto text = [&] { return findShown<LicenseTextContent>(&window()); };
    const auto qtCore = [&]() -> QWidget* {
        const LicensesContent* list = findShown<LicensesContent>(&window());
        for (LicenseRow* row : list ? list->rows() : QList<LicenseRow*>()) {
            if (row->group().packageName == u"Qt Core")
                return row->area();
        }
        return nullptr;
    };
    ASSERT_TRUE(app->idle([&] { return qtCore(); })) << "no Qt Core licence";
    ASSERT_TRUE(app->tabTo(qtCore()));
    press(Qt::Key_Return);
    ASSERT_TRUE(app->idle([&] { return text() != nullptr; })) << "no licence text";
    ASSERT_EQ(QApplication::focusWidget(), control("Back")) << "the licence text did not open on Back";
    press(Qt::Key_End);
    ASSERT_TRUE(app->idle([&] { return text()->pixels() == text()->metrics().maxScrollExtent; }))
        << "End did not scroll the text to its end";
    EXPECT_EQ(QApplication::focusWidget(), control("Back"));
    app->shot(QStringLiteral("focus-licence-text-end-from-back"));
}

} // namespace
} // namespace qb::demo
