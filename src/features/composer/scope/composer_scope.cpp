/*
 * Builds the composer's controller, starts its init and watches the host widget, so that hiding
 * the host flushes the draft.
 */
#include "features/composer/scope/composer_scope.h"

#include <QEvent>

namespace qb {

ComposerScope::ComposerScope(QWidget* host, ComposerIntent intent, std::shared_ptr<LarkMoorAPI> api,
                             std::shared_ptr<DraftStore> draftStore)
    : ControllerScope(host, std::in_place, std::move(api), ComposerDrafts(std::move(draftStore)), std::move(intent))
{
    start(&ComposerStateController::init);
    host->installEventFilter(this);
}

bool ComposerScope::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host() && event->type() == QEvent::Hide)
        controller().flushDraft();
    // The flush does not consume the event; the base filter still decides its outcome.
    return ControllerScope::eventFilter(watched, event);
}

} // namespace qb
