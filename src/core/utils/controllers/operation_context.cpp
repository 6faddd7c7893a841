#include "core/utils/controllers/operation_context.h"

#include "core/utils/controllers/controller_base.h"
#include "core/utils/controllers/controller_observer.h"

namespace qb {

namespace {

// Per thread, so a coroutine resumed on a worker never disturbs the UI thread's operation.
thread_local std::shared_ptr<const OperationContext> t_current;

} // namespace

std::shared_ptr<const OperationContext> OperationContext::current()
{
    return t_current;
}

std::shared_ptr<const OperationContext>
OperationContext::exchange(std::shared_ptr<const OperationContext> context) noexcept
{
    std::swap(t_current, context);
    return context;
}

OperationContext::Installed::Installed(std::shared_ptr<const OperationContext> context)
    : _previous(exchange(std::move(context)))
{
}

OperationContext::Installed::~Installed()
{
    exchange(std::move(_previous));
}

void reportOperationError(const std::shared_ptr<const OperationContext>& context, const std::exception_ptr& error)
{
    const ControllerBase* controller = context ? context->controller.data() : nullptr;
    if (!controller || controller->isDisposed())
        return;
    OperationContext::Installed installed(context);
    ControllerObserver::failed(*controller, error);
}

} // namespace qb
