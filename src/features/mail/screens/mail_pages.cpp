#include "features/mail/screens/mail_pages.h"

#include "core/app/router/page_registry.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/mail/screens/mail_screen_ui.h"

namespace qb {

void addMailPages(PageRegistry& pages)
{
    pages.add(ShellTab(ShellTab::mail).name(), [](const PageRequest&) -> QWidget* { return new MailScreenUI; });
}

} // namespace qb
