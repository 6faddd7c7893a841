/*
 * Opens the shell in the test host, bare or under caption buttons, and reads back its badges, its
 * top sheet and the mock world's counts. A test must open a shell before it uses ui(), bar(),
 * space() or feed(), which all go through `shell`; placeUnderCaption() on its own leaves that
 * pointer unset.
 */
#include "support/shell/shell_fixture.h"

#include "core/widgets/layout/sidebar_nav_item.h"
#include "features/library/scope/library_scope.h"
#include "features/mail/models/correspondents_response.h"
#include "features/mail/scope/mail_scope.h"
#include "features/shell/screens/shell_sidebar.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "toolkit/overlay_host.h"

namespace qb {

using namespace std::chrono_literals;

ShellScreen* Shell::open(int width, int tab, PagePtr page)
{
    host.resize(width, 700);
    return open(new ShellScreen(sharedApi(), tab, std::move(page)));
}

ShellScreen* Shell::open(ShellScreen* screen)
{
    shell = ScreenHost::open(screen);
    return screen;
}

ShellScreen* Shell::openUnderCaption(int width, int tab)
{
    host.resize(width, 700);
    auto* screen = new ShellScreen(sharedApi(), tab);
    placeUnderCaption(screen);
    // Set by hand, because ScreenHost::open() was given the caption layer here and not the screen.
    shell = screen;
    return screen;
}

void Shell::placeUnderCaption(QWidget* view)
{
    caption = ScreenHost::open(new WindowButtonsLayer(&host.windowChrome(), view));
    // The host and the layer are given the same zone, so both work from one width and one set of
    // buttons.
    const WindowZone zone{
        .trailing = WindowZoneEdge{.width = 138,
                                   .buttons = {WindowButton::minimize, WindowButton::maximize, WindowButton::close}}};
    host.showZone(zone);
    caption->apply(zone);
}

void Shell::widen(int width)
{
    host.resize(width, 700);
    // The same step of the host's clock as settle() takes, but without draining the store.
    host.time().advance(500ms);
}

qsizetype Shell::worldFresh() const
{
    // Counts with the application's own state type, so the rule for what is fresh is not repeated
    // here.
    return LibraryState{.entries = world().library()}.freshCount();
}

int Shell::worldNewEvents() const
{
    const CorrespondentsResponse book = world().correspondents();
    return MailState{.self = book.self, .friends = book.friends}.newEventsTotal();
}

void Shell::expectDots(bool library, bool mail) const
{
    // The bar is read by position and the sidebar by tab, and both must agree. The third cell must
    // have no badge, whatever the arguments.
    EXPECT_EQ(bar().cell(0)->hasBadge(), library);
    EXPECT_EQ(ui().sidebar().item(ShellTab::library)->hasBadge(), library);
    EXPECT_EQ(bar().cell(1)->hasBadge(), mail);
    EXPECT_EQ(ui().sidebar().item(ShellTab::mail)->hasBadge(), mail);
    EXPECT_FALSE(bar().cell(2)->hasBadge());
}

AppSheetFrame* Shell::sheet() const
{
    const auto entries = host.overlays().entries();
    return entries.isEmpty() ? nullptr : qobject_cast<AppSheetFrame*>(entries.last());
}

} // namespace qb
