/*
 * Chooses the view for each tab and makes the widgets for pages. screen() binds a space and a
 * factory to a plain navigator, a mail screen or a projection host, depending on the tab.
 * SpacePageFactory::createWidget() turns one page into one widget, asking the registry first and
 * going by the page's name after that. The placeholder pages made here are recognised there by the
 * same name constants, so the two sides must stay in step.
 */
#include "features/shell/screens/space_screens.h"

#include "core/app/router/page_registry.h"
#include "features/mail/screens/mail_screen.h"
#include "features/profile/screens/profile_screen.h"
#include "features/shell/screens/detail_placeholder.h"
#include "features/shell/screens/space_projection_host.h"
#include "features/shell/screens/stand_ins/stand_in_screen.h"
#include "features/shell/shell_texts.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"
#include "toolkit/navigation/app_navigator_widget.h"

namespace qb {

namespace {

// createWidget() matches on these names; the keys passed beside them play no part in that choice.
const QString kMailPlaceholder = QStringLiteral("mail-placeholder");
const QString kProfilePlaceholder = QStringLiteral("placeholder");

PagePtr page(QString name, QString key)
{
    return std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = std::move(name), .key = std::move(key)});
}

} // namespace

PagePtr SpaceScreens::rootPage(ShellTab tab)
{
    return page(tab.name(), tab.name());
}

PagePtr SpaceScreens::mailPlaceholderPage()
{
    return page(kMailPlaceholder, QStringLiteral("mail-detail-placeholder"));
}

PagePtr SpaceScreens::profilePlaceholderPage()
{
    return page(kProfilePlaceholder, QStringLiteral("settings-placeholder"));
}

QWidget* SpaceScreens::screen(ShellTab tab, SpaceNavigator& space, PageFactory* factory)
{
    if (tab == ShellTab::library) {
        return new AppNavigatorWidget(
            {.navigation = {.pages = *space.pages()->value(), .controller = space.pages()}, .factory = factory});
    }
    if (tab == ShellTab::mail)
        return new MailScreen(space, factory);
    // Reached for the profile tab, and for whatever is neither library nor mail.
    return new ProfileScreen(new SpaceProjectionHost({.navigator = &space,
                                                      .masterWidthKey = QString::fromLatin1(profileMasterWidthKey),
                                                      .detailRoot = profilePlaceholderPage(),
                                                      .factory = factory}));
}

SpacePageFactory::SpacePageFactory(QWidget* shell, ShellSpaces& spaces, std::shared_ptr<LarkMoorAPI> api,
                                   const PageRegistry& pages)
    : _shell(shell), _spaces(spaces), _api(std::move(api)), _pages(pages)
{
}

QWidget* SpacePageFactory::createWidget(const AdaptivePage& page)
{
    // A registered page wins even over the placeholder names; a null result falls through to them.
    if (QWidget* widget = _pages.build({.page = page, .host = _shell, .api = _api}))
        return widget;
    if (page.name() == kMailPlaceholder) {
        return new DetailPlaceholder(StateIllustrationKind::conversation, &ShellTexts::conversationPlaceholder,
                                     &ShellTexts::conversationPlaceholderBody);
    }
    if (page.name() == kProfilePlaceholder) {
        return new DetailPlaceholder(StateIllustrationKind::settings, &ShellTexts::settingPlaceholder,
                                     &ShellTexts::settingPlaceholderBody);
    }
    // The name is copied into the closure because the screen asks for its title again on a
    // language change, when `page` may be gone; the language itself is ignored.
    return new StandInScreen([name = page.name()](Language) { return name; });
}

} // namespace qb
