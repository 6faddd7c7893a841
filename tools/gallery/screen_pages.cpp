/*
 * Opens an application screen by name in two shell windows over mock services and can save both as
 * one sheet. screenPages() maps each name to a tab, a page factory and an optional script;
 * isScreenPage and showScreenPage look it up through findPage. Once the event loop runs, the
 * script acts on both shells, and with a screenshot path a delay follows before the windows are
 * grabbed. Both windows share one set of services and one profile controller.
 */
#include "screen_pages.h"

#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "core/di/dependencies.h"
#include "core/utils/controllers/make_controller.h"
#include "features/profile/state/profile_state_controller.h"
#include "features/shell/screens/shell_screen.h"
#include "gallery_mock_services.h"
#include "gallery_window.h"
#include "shell_page.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantAnimation>
#include <functional>

namespace qb {

namespace {

// The size of each window and of its cell in the sheet, which is 2200 by 720 for the two.
const QSize kWindow(1100, 720);
// The mock back end answers after its simulated latency, and the pages cross-fade their data in.
constexpr int kScreenSettleMs = 4000;

// `page` is a factory, not a page, because it is called once for each window and each needs its
// own. It may return an empty PagePtr, as the composer entry does, where the script opens the
// sheet over the tab.
struct ScreenPage {
    const char* name;
    int tab;
    std::function<PagePtr()> page;
    // Run once the windows show, e.g. to open a sheet.
    std::function<void(ShellScreen&)> script = {};
};

PagePtr settingsPage(Routes route)
{
    return route.page();
}

PagePtr firstFriendsConversation()
{
    // Copied out, since the MockWorld is a temporary that ends with this statement. The mock
    // scenario must have at least one friend.
    const Correspondent friendOne = MockWorld(MockScenario::lived).correspondents().friends.first();
    return Routes(Routes::mailConversation)
        .page({.arguments = PageArguments{{RouteArgument::correspondent, friendOne}},
               .key = QStringLiteral("conversation-") + friendOne.id,
               .retainState = true});
}

const QList<ScreenPage>& screenPages()
{
    // Built on the first call and never changed, so the pointers findPage returns stay valid.
    static const QList<ScreenPage> pages{
        {"conversation", 1, firstFriendsConversation},
        {"composer-sheet", 0, [] { return PagePtr(); }, [](ShellScreen& shell) { shell.compose(); }},
        {"account", 2, [] { return settingsPage(Routes::profileEditProfile); }},
        {"lastfm", 2, [] { return settingsPage(Routes::profileLastfm); }},
        {"blocked", 2, [] { return settingsPage(Routes::profileBlocked); }},
        {"settings-choice", 2, [] { return settingsPage(Routes::profileAppearance); }},
        {"about", 2, [] { return settingsPage(Routes::profileAbout); }},
    };
    return pages;
}

const ScreenPage* findPage(const QString& name)
{
    for (const ScreenPage& page : screenPages()) {
        if (name == QLatin1String(page.name))
            return &page;
    }
    return nullptr;
}

} // namespace

bool isScreenPage(const QString& name)
{
    return findPage(name) != nullptr;
}

int showScreenPage(const QString& name, QTextStream& out, const QString& screenshot, int okCode)
{
    // `name` must be one that isScreenPage accepts, as the lookup's result is used directly.
    const ScreenPage& page = *findPage(name);
    QTemporaryDir folder;
    const std::shared_ptr<const Dependencies> services = mockServices(folder);
    auto profile = makeController<ProfileStateController>(services->api());
    // Set before the windows are made, so both open with the profile already present.
    profile->setProfile(MockSeeds::of(MockScenario::lived).me);
    // The inner `name` hides the page's name: here it is "light" or "dark".
    auto window = [&](Brightness brightness, const QString& name, QLocale::Language language) {
        return new ShellWindow(
            brightness, folder, name, kWindow, services->api(),
            {.tab = page.tab, .page = page.page(), .language = language, .services = services, .profile = profile});
    };
    const QList<ShellWindow*> windows{window(Brightness::light, QStringLiteral("light"), QLocale::English),
                                      window(Brightness::dark, QStringLiteral("dark"), QLocale::Russian)};
    for (ShellWindow* window : windows) {
        window->setWindowTitle(QStringLiteral("Quillbay ") + name);
        window->show();
    }
    // Serves as a delay: its value is never read, only its end matters.
    QVariantAnimation settle;
    settle.setDuration(kScreenSettleMs);
    settle.setStartValue(0);
    settle.setEndValue(kScreenSettleMs);
    QObject::connect(&settle, &QVariantAnimation::finished, &settle, [&] {
        QPixmap sheet(kWindow.width() * int(windows.size()), kWindow.height());
        QPainter painter(&sheet);
        for (int index = 0; index < windows.size(); ++index)
            painter.drawPixmap(index * kWindow.width(), 0, windows[index]->grab());
        // Painting must end before the pixmap is saved.
        painter.end();
        saveShot(sheet, screenshot, out, okCode);
    });
    // Scripts run with or without a screenshot, and before the delay starts, so an opening sheet
    // has the full 4000 ms to settle.
    QTimer::singleShot(0, windows.first(), [&] {
        if (page.script) {
            for (ShellWindow* window : windows)
                page.script(window->shell());
        }
        if (!screenshot.isEmpty())
            settle.start();
    });
    const int code = QApplication::exec();
    // The windows have no parent, so they are deleted by hand, while the services and the folder
    // they were given still exist.
    qDeleteAll(windows);
    return code;
}

} // namespace qb
