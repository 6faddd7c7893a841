#pragma once

#include "features/bottom_bar/state/shell_tab.h"
#include "features/shell/screens/app_pages.h"
#include "toolkit/navigation/adaptive_page.h"
#include "toolkit/navigation/page_factory.h"

#include <QPointer>
#include <memory>

namespace qb {

class LarkMoorAPI;
class PageRegistry;
class ShellSpaces;
class SpaceNavigator;

// The three tabs' screens over their spaces, and the pages they start from: the library always one
// stack, the mail and the profile spaces as master and detail on a wide content area.
class SpaceScreens {
public:
    static constexpr const char* mailMasterWidthKey = "mail_master_width_px_v1";
    static constexpr const char* profileMasterWidthKey = "profile_master_width_px_v1";

    // The root page of a tab's space, named and keyed after the tab.
    static PagePtr rootPage(ShellTab tab);
    // The page under the mail space's detail pane, and under the profile space's.
    static PagePtr mailPlaceholderPage();
    static PagePtr profilePlaceholderPage();

    // The view of a tab: its space shown through `factory`.
    static QWidget* screen(ShellTab tab, SpaceNavigator& space, PageFactory* factory);
};

// Makes the widgets of the spaces' pages: those the features registered by route, built under `shell`;
// else the detail placeholders, the profile tab's root list, a stand-in for each other root screen (told
// when its tab is selected again and marking its visits), and one for any other page. Texts are read in the language in
// force above `shell` when a page's widget is made.
class SpacePageFactory : public PageFactory {
public:
    SpacePageFactory(QWidget* shell, ShellSpaces& spaces, std::shared_ptr<LarkMoorAPI> api = {},
                     const PageRegistry& pages = appPages());

    QWidget* createWidget(const AdaptivePage& page) override;

private:
    QPointer<QWidget> _shell;
    ShellSpaces& _spaces;
    std::shared_ptr<LarkMoorAPI> _api;
    const PageRegistry& _pages;
};

} // namespace qb
