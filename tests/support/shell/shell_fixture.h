#pragma once

#include "core/widgets/sheets/app_sheet_frame.h"
#include "core/widgets/window/window_buttons_layer.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "features/shell/screens/shell_ui.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"
#include "support/ui/screen/screen_host.h"
#include "toolkit/navigation/adaptive_page.h"

#include <QPointer>

namespace qb {

// The signed-in shell over the library, mail and invites of the mock back end, at a width of the
// test's choosing and 700 high.
class Shell : public ScreenHost {
protected:
    ShellScreen* open(int width, int tab = 0, PagePtr page = {});
    ShellScreen* open(ShellScreen* screen);
    // The shell under the window's caption buttons (minimise, maximise, close at the trailing edge), as
    // the application frame lays them over every page.
    ShellScreen* openUnderCaption(int width, int tab = 0);
    // Any view in the shell's place under the caption buttons (the root, whose guard shows the shell).
    void placeUnderCaption(QWidget* view);
    // Another width, with the layout's animations run out.
    void widen(int width);

    ShellUI& ui() const { return shell->ui(); }
    ShellTabBar& bar() const { return ui().tabBar(); }
    SpaceNavigator& space(ShellTab tab) const { return shell->spaces().of(tab); }
    template <class S> S& feed() const { return S::scopeControllerOf(shell); }
    // What the world holds now: the library's fresh shares and the mail book's new events.
    qsizetype worldFresh() const;
    int worldNewEvents() const;
    void expectDots(bool library, bool mail) const;
    // The sheet on top of the overlays, if the top entry is one.
    AppSheetFrame* sheet() const;

    QPointer<ShellScreen> shell;
    // The caption buttons' layer, when the shell is under one.
    QPointer<WindowButtonsLayer> caption;
};

} // namespace qb
