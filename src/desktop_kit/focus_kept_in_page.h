#pragma once

namespace qb {

// Where the focus goes when the control that holds it hides or turns disabled (a Retry the loader replaces,
// a field whose × closed it, a page hidden under its transition, a Back the wider layout has no room for):
// Qt moves it on as by Tab, to the window's next stop, which may lie outside the control's page (the
// window's caption buttons, where the next Enter would minimise the window). It goes instead to the page's
// control nearest to where that one stood (`FocusHandOver`), and while the page shows none (its new top
// still moving in), to the page's frame, which holds it without a ring until the new top takes it. While no
// page of its own shows (the panes holding them re-made), the nearest part still shown holds it. Only Tab,
// Shift+Tab or a click put it on a caption button.
class FocusKeptInPage {
public:
    // Starts keeping the focus of every focus root's window in its page; later calls do nothing.
    static void watch();
};

} // namespace qb
