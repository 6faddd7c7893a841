#pragma once

#include "features/bottom_bar/state/shell_tab.h"
#include "toolkit/navigation/adaptive_page.h"
#include "toolkit/navigation/page_factory.h"

#include <QPointer>

namespace qb {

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

// Makes the widgets of the spaces' pages: each root screen (told when its tab is selected again and
// marking its visits), the detail placeholders, and the pages opened above them. Texts are read in the
// language in force above `shell` when a page's widget is made.
class SpacePageFactory : public PageFactory {
public:
    SpacePageFactory(QWidget* shell, ShellSpaces& spaces);

    QWidget* createWidget(const AdaptivePage& page) override;

private:
    QPointer<QWidget> _shell;
    ShellSpaces& _spaces;
};

} // namespace qb
