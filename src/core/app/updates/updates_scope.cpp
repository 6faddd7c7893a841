#include "core/app/updates/updates_scope.h"

namespace qb {

UpdatesScope::UpdatesScope(QWidget* host, std::shared_ptr<UpdatesStateController> controller)
    : ControllerScope(host, std::move(controller))
{
}

} // namespace qb
