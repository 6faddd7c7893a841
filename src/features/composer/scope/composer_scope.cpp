#include "features/composer/scope/composer_scope.h"

namespace qb {

ComposerScope::ComposerScope(QWidget* host, ComposerIntent intent, std::shared_ptr<LarkMoorAPI> api,
                             std::shared_ptr<DraftStore> draftStore)
    : ControllerScope(host, std::in_place, std::move(api), ComposerDrafts(std::move(draftStore)), std::move(intent))
{
    start(&ComposerStateController::init);
}

ComposerScope::ComposerScope(QWidget* host, std::shared_ptr<ComposerStateController> controller)
    : ControllerScope(host, std::move(controller))
{
}

ComposerScope& ComposerScope::bridge(const QWidget* from, QWidget* host)
{
    ComposerScope& composer = scopeControllerOf(from);
    auto controller = std::static_pointer_cast<ComposerStateController>(composer.controller().shared_from_this());
    return *new ComposerScope(host, std::move(controller));
}

} // namespace qb
