// The root's page widgets come from the pages registered by route; any other route shows a placeholder.
#include "core/app/root/root_page_factory.h"
#include "core/app/root/route_placeholder.h"
#include "core/app/router/page_registry.h"
#include "core/app/router/routes.h"
#include "features/auth/screens/auth_screen.h"
#include "features/profile/screens/settings_detail_page.h"
#include "features/shell/screens/shell_screen.h"
#include "support/mock/mock_stack.h"

namespace qb {
namespace {

using RootPages = MockStack;

// Uses a registry of its own with a single entry, so the outcome doesn't depend on which pages the
// application registers.
TEST_F(RootPages, ARegisteredRouteIsBuiltWithTheRootsBackEndAndAnyOtherIsAPlaceholder)
{
    PageRegistry pages;
    std::shared_ptr<LarkMoorAPI> seenApi;
    pages.add(Routes(Routes::profileAbout).name(), [&](const PageRequest& request) {
        // Keeps the back end that came with the request; it is compared below with the stack's own
        // `api`, to show that the factory passes on the one it was given.
        seenApi = request.api;
        auto* widget = new QWidget;
        widget->setObjectName(QStringLiteral("about"));
        return widget;
    });
    RootPageFactory factory(sharedApi(), pages);

    // The widget is made without a parent, so the test owns it and deletes it through the smart
    // pointer.
    const std::unique_ptr<QWidget> about(factory.createWidget(*Routes(Routes::profileAbout).page()));
    EXPECT_EQ(about->objectName(), "about");
    EXPECT_EQ(seenApi.get(), &api);

    // None of these three was added to the registry above, so even the shell and sign-in routes
    // fall back to the placeholder.
    for (const Routes route : {Routes::shell, Routes::auth, Routes::profileLicenses}) {
        const std::unique_ptr<QWidget> widget(factory.createWidget(*route.page()));
        EXPECT_TRUE(qobject_cast<RoutePlaceholder*>(widget.get())) << route.name().toStdString();
    }
}

TEST_F(RootPages, TheAppsPagesOpenTheShellTheSignInScreenAndTheSettingsByTheirRoutes)
{
    // Without a registry argument the factory uses the application's own pages. The casts below
    // give null for a placeholder, so they fail if a route was left unregistered.
    RootPageFactory factory(sharedApi());
    const std::unique_ptr<QWidget> shell(factory.createWidget(*Routes(Routes::shell).page()));
    EXPECT_TRUE(qobject_cast<ShellScreen*>(shell.get()));
    const std::unique_ptr<QWidget> signIn(factory.createWidget(*Routes(Routes::auth).page()));
    EXPECT_TRUE(qobject_cast<AuthScreen*>(signIn.get()));
    const std::unique_ptr<QWidget> about(factory.createWidget(*Routes(Routes::profileAbout).page()));
    EXPECT_TRUE(qobject_cast<SettingsDetailPage*>(about.get()));
}

} // namespace
} // namespace qb
