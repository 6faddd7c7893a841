// The spaces' page widgets: a page registered by route is built under the shell, anything else keeps
// its stand-in.
#include "core/app/router/page_registry.h"
#include "features/shell/screens/detail_placeholder.h"
#include "features/shell/screens/space_screens.h"
#include "features/shell/screens/stand_ins/stand_in_screen.h"
#include "features/shell/state/shell_spaces.h"
#include "support/mock/mock_stack.h"

namespace qb {
namespace {

class SpacePages : public MockStack {
protected:
    // Sets no key, because the name is what ties a page to its registered builder.
    PagePtr named(const QString& name) { return std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = name}); }

    QWidget shell;
    ShellSpaces spaces{SpaceScreens::rootPage(ShellTab::library), SpaceScreens::rootPage(ShellTab::mail),
                       SpaceScreens::rootPage(ShellTab::profile)};
};

TEST_F(SpacePages, ARegisteredPageIsBuiltUnderTheShellWithItsBackEnd)
{
    PageRegistry pages;
    QWidget* seenHost = nullptr;
    std::shared_ptr<LarkMoorAPI> seenApi;
    for (const QString& name : {QStringLiteral("conversation"), ShellTab(ShellTab::mail).name()}) {
        // The name is captured by value because the builder runs after this loop has ended; the
        // two seen variables are captured by reference so that the test can read them.
        pages.add(name, [&, name](const PageRequest& request) {
            seenHost = request.host;
            seenApi = request.api;
            auto* widget = new QWidget;
            widget->setObjectName(name);
            return widget;
        });
    }
    SpacePageFactory factory(&shell, spaces, sharedApi(), pages);

    // A tab's root screen registered by its feature takes the stand-in's place.
    for (const QString& name : {QStringLiteral("conversation"), ShellTab(ShellTab::mail).name()}) {
        // Cleared on each round, so the second page cannot pass on what the first builder
        // recorded.
        seenHost = nullptr;
        seenApi.reset();
        // The builder gives its widget no parent, so the test owns the result and deletes it at
        // the end of the round.
        const std::unique_ptr<QWidget> widget(factory.createWidget(*named(name)));
        EXPECT_EQ(widget->objectName(), name);
        EXPECT_EQ(seenHost, &shell) << name.toStdString();
        // Compares addresses: the builder must receive the fixture's own API object, not another
        // one.
        EXPECT_EQ(seenApi.get(), &api) << name.toStdString();
    }
}

TEST_F(SpacePages, AnUnregisteredPageKeepsItsStandIn)
{
    const PageRegistry pages;
    SpacePageFactory factory(&shell, spaces, sharedApi(), pages);

    for (const ShellTab tab : {ShellTab::library, ShellTab::mail, ShellTab::profile}) {
        const std::unique_ptr<QWidget> root(factory.createWidget(*SpaceScreens::rootPage(tab)));
        EXPECT_TRUE(qobject_cast<StandInScreen*>(root.get())) << tab.name().toStdString();
    }
    for (const PagePtr& placeholder : {SpaceScreens::mailPlaceholderPage(), SpaceScreens::profilePlaceholderPage()}) {
        const std::unique_ptr<QWidget> widget(factory.createWidget(*placeholder));
        EXPECT_TRUE(qobject_cast<DetailPlaceholder*>(widget.get())) << placeholder->name().toStdString();
    }
    const std::unique_ptr<QWidget> other(factory.createWidget(*named(QStringLiteral("conversation"))));
    EXPECT_TRUE(qobject_cast<StandInScreen*>(other.get()));
}

} // namespace
} // namespace qb
