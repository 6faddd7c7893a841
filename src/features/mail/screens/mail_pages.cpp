/*
 * Registers the builders that turn a mail route into a widget: the book for the tab's root, and a
 * conversation screen for the correspondent its route carries.
 */
#include "features/mail/screens/mail_pages.h"

#include "core/app/router/page_registry.h"
#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/mail/conversation/screens/conversation_screen.h"
#include "features/mail/screens/mail_screen_ui.h"
#include "toolkit/navigation/adaptive_page.h"

namespace qb {

void addMailPages(PageRegistry& pages)
{
    pages.add(ShellTab(ShellTab::mail).name(), [](const PageRequest&) -> QWidget* { return new MailScreenUI; });
    pages.add(Routes(Routes::mailConversation).name(), [](const PageRequest& request) -> QWidget* {
        // The pointer form of any_cast gives null for a route of another type, so the builder
        // returns no page instead of throwing.
        const auto* conversation = std::any_cast<ConversationRoute>(&request.page.route());
        return conversation ? new ConversationScreen(request.api, conversation->correspondent) : nullptr;
    });
}

} // namespace qb
