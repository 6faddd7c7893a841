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
    return false;
}

} // namespace

void FocusKeptInPage::watch()
{
    FocusRoot::setFocusGone(&keepInPage);
}

} // namespace qb
