// The lists' thin bars dragged by the mouse where a grip lies over them (the window's resize edge beside the
// library, the divider beside the mail book), and the ground behind the sign-in page's way to the shell in
// the dark theme.
#include "core/app/root/app_root.h"
#include "core/widgets/layout/master_detail_panes.h"
#include "demo/demo_app.h"
#include "features/auth/screens/auth_screen.h"
#include "features/shell/screens/shell_ui.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/scroll/scrollbar_thumb.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

// The shown bar that meets `area` of the window.
ScrollbarThumb* barMeeting(const QWidget& window, QRect area)
{
    return findShown<ScrollbarThumb>(&window, [&](const ScrollbarThumb& bar) {
        return area.intersects(QRect(bar.mapTo(&window, QPoint()), bar.size()));
    });
}

// Presses on the bar's upper third and drags a third of its length down, as the display server delivers it.
void dragDown(QWidget& window, const ScrollbarThumb& bar)
{
    const QPoint from = bar.mapTo(&window, QPoint(bar.width() / 2, bar.height() / 3));
    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(handle, from + QPoint(0, bar.height() / 3 * step / 6));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(0, bar.height() / 3));
}

TEST(DemoScrollBars, AListsBarDragsAtTheWindowsEdgeAndBesideTheDivider)
{
    DemoApp app(DemoSettings{.theme = ThemeMode::dark});
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    QWidget& window = app.window();
    const auto shell = [&] { return findShown<ShellUI>(&window, [](const ShellUI& ui) { return ui.isBuilt(); }); };
    const QRect trailingEdge(window.width() - 6, 0, 6, window.height());
    ASSERT_TRUE(app.idle([&] { return shell() && barMeeting(window, trailingEdge); })) << "no library bar at the edge";

    ScrollbarThumb* library = barMeeting(window, trailingEdge);
    auto* libraryList = qobject_cast<ScrollView*>(library->parentWidget());
    const double libraryBefore = libraryList->pixels();
    const QSize size = window.size();
    dragDown(window, *library);
    ASSERT_TRUE(app.settle([&] { return libraryList->pixels() > libraryBefore + 100; })) << "the library stayed";
    EXPECT_EQ(window.size(), size) << "the resize edge took the press";
    app.shot(QStringLiteral("library-bar-dragged"));

    QWidget* mail = findControl(&window, QAccessible::Button, QStringLiteral("Mail"));
    ASSERT_TRUE(mail);
    click(mail);
    ScrollbarThumb* book = nullptr;
    ASSERT_TRUE(app.idle([&] {
        const auto* panes = findShown<MasterDetailPanes>(&window);
        const QWidget* divider = panes ? panes->divider() : nullptr;
        book = divider ? barMeeting(window, QRect(divider->mapTo(&window, QPoint()), divider->size())) : nullptr;
        return book != nullptr;
    })) << "no mail book's bar under the divider";
    auto* bookList = qobject_cast<ScrollView*>(book->parentWidget());
    const double bookBefore = bookList->pixels();
    dragDown(window, *book);
    ASSERT_TRUE(app.settle([&] { return bookList->pixels() > bookBefore + 100; })) << "the book stayed";
    app.shot(QStringLiteral("mail-bar-dragged"));
}

TEST(DemoScrollBars, TheWayFromSignInToTheShellShowsTheDarkGround)
{
    DemoApp app(DemoSettings{.signedIn = false, .theme = ThemeMode::dark});
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    QWidget& window = app.window();
    ASSERT_TRUE(app.idle([&] { return findShown<AuthScreen>(&window); })) << "no sign-in page";
    const QColor ground = window.grab().toImage().pixelColor(window.width() / 2, window.height() - 2);

    AppRoot* root = window.findChild<AppRoot*>();
    ASSERT_TRUE(root);
    const AppNavigatorWidget& navigator = root->navigator();
    // Mid-way the pages are snapshots the navigator paints, the live ones hidden.
    const auto inTransition = [&] {
        for (const QWidget* page : navigator.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (page->isVisible())
                return false;
        return true;
    };
    click(findControl(&window, QAccessible::Button, QStringLiteral("Continue with Google")));
    // The frames go on being caught while the transition runs, up to one well past its start, where the shell
    // moves in scaled and the sign-in page fades; on a busy machine the last one caught before its end.
    QImage frame;
    QElapsedTimer sinceStart;
    ASSERT_TRUE(waitUntil([&] {
        if (!inTransition())
            return !frame.isNull();
        if (!sinceStart.isValid())
            sinceStart.start();
        frame = window.grab().toImage();
        return sinceStart.elapsed() >= 150;
    })) << "no transition seen";
    // The shot's name and place, with the frame caught mid-way in it.
    frame.save(app.shot(QStringLiteral("sign-in-to-shell-frame")));
    // Along every edge, where the entering shell is still smaller than the window: dark, never the stock grey.
    for (const QPoint at : {QPoint(2, 400), QPoint(1277, 400), QPoint(640, 797)})
        EXPECT_LT(frame.pixelColor(at).lightness(), 100) << at.x() << "," << at.y() << " of a frame";
    EXPECT_LT(ground.lightness(), 100);
    ASSERT_TRUE(app.idle([&] { return findShown<ShellUI>(&window); }));
}

} // namespace
} // namespace qb::demo
