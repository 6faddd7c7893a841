#include "desktop_kit/focus_kept_in_page.h"

#include "desktop_kit/focus_hand_over.h"
#include "toolkit/focus_root.h"

namespace qb {

namespace {

// The nearest page that still shows: a page's own navigator (the sign-in steps) hides with the page.
bool keepInPage(QWidget* gone)
{
    for (QWidget* page = FocusHandOver::pageOf(gone); page; page = FocusHandOver::pageOf(page->parentWidget())) {
        if (!page->isVisible())
            continue;
        FocusHandOver(gone, page).to();
        if (page->window()->focusWidget() == gone)
            page->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // None of its pages shows: the part that holds them is moving (its panes re-made across the breakpoint)
    // and hands the focus back once it stands. Meanwhile the nearest part still shown holds it, without a ring.
    if (!FocusHandOver::pageOf(gone))
        return false;
    for (QWidget* part = gone->parentWidget(); part && !part->isWindow(); part = part->parentWidget()) {
        if (part->isVisible()) {
            part->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace

void FocusKeptInPage::watch()
{
    FocusRoot::setFocusGone(&keepInPage);
}

} // namespace qb
