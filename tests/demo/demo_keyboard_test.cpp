// The window by keyboard alone where one screen or pane gives way to another: the sign-in page to the shell,
// the sidebar to the tab bar and the book's pane to one stack. The focus lands on a control of the page, with
// its ring, never on the caption's buttons.
#include "demo/demo_app.h"
#include "desktop_kit/keyboard_focus.h"
#include "features/auth/screens/auth_screen.h"
#include "features/shell/screens/shell_ui.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

// What holds the focus now, named for a failure, and whether it is a control of the page with its ring.
void expectRingedOnThePage(const QWidget& window, const char* when)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "nothing holds the focus " << when;
    for (const char* caption : {"Minimize", "Maximize", "Close"})
        EXPECT_NE(focus, findControl(&window, QAccessible::Button, QString::fromLatin1(caption)))
            << "the focus is on " << caption << " " << when;
    EXPECT_TRUE(KeyboardFocus::shownOn(focus)) << focus->metaObject()->className() << " shows no ring " << when;
}

TEST(DemoKeyboard, SignedInByEnterThenAcrossTheBreakpointTheFocusStaysOnThePage)
{
    DemoApp app(DemoSettings{.signedIn = false, .density = AppDensity::comfortable});
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    QWidget& window = app.window();
    ASSERT_TRUE(app.idle([&] { return findShown<AuthScreen>(&window); })) << "no sign-in page";
    const auto button = [&](const char* name) {
        return findControl(&window, QAccessible::Button, QString::fromLatin1(name));
    };
    const auto field = [&](const char* name) {
        return findControl(&window, QAccessible::EditableText, QString::fromLatin1(name));
    };
    const auto press = [&](int key) { QTest::keyClick(window.windowHandle(), Qt::Key(key)); };
    const auto shell = [&](bool wide) {
        return findShown<ShellUI>(&window, [&](const ShellUI& ui) { return ui.isBuilt() && ui.isWide() == wide; });
    };

    ASSERT_TRUE(button("Continue with email") && app.tabTo(button("Continue with email")));
    press(Qt::Key_Return);
    ASSERT_TRUE(app.idle([&] { return field("Email") && field("Password"); })) << "no e-mail form";
    for (const auto& [name, text] : {std::pair{"Email", QStringLiteral("nora@quillbay.test")},
                                     std::pair{"Password", QStringLiteral("secret-7")}}) {
        ASSERT_TRUE(app.tabTo(field(name))) << "Tab never reached " << name;
        typeText(field(name), text);
    }
    press(Qt::Key_Return);
    ASSERT_TRUE(app.idle([&] { return shell(true) && QApplication::focusWidget(); })) << "no shell after Enter";
    expectRingedOnThePage(window, "just after signing in");
    app.shot(QStringLiteral("keyboard-signed-in"));

    // Mail, and the book's Invite, by keys; then the window narrowed and widened again with the focus on it.
    ASSERT_TRUE(app.tabTo(button("Mail")));
    press(Qt::Key_Return);
    ASSERT_TRUE(app.idle([&] { return button("Invite"); })) << "no mail book";
    QWidget* invite = button("Invite");
    ASSERT_TRUE(app.tabTo(invite));
    for (const QSize size : {QSize(500, 700), QSize(1280, 800)}) {
        ASSERT_TRUE(app.resize(size));
        const bool wide = size.width() > 600;
        ASSERT_TRUE(app.idle([&] { return shell(wide); }));
        EXPECT_EQ(QApplication::focusWidget(), invite) << "the focus left Invite at " << size.width();
        expectRingedOnThePage(window, wide ? "after widening" : "after narrowing");
        app.shot(wide ? QStringLiteral("keyboard-widened") : QStringLiteral("keyboard-narrowed"));
    }
}

} // namespace
} // namespace qb::demo
