#include "core/utils/controllers/operation_context.h"

#include "core/utils/controllers/controller_base.h"
#include "core/utils/controllers/controller_observer.h"
#include "core/utils/crash_reporter.h"
#include "core/utils/errors/describe.h"
#include "json/app_exception.h"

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

QString OperationContext::label() const
{
    return controllerName + QLatin1Char('.') + name;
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
    const ControllerBase* controller = context->controller.data();
    if (controller && !controller->isDisposed()) {
        OperationContext::Installed installed(context);
        ControllerObserver::failed(*controller, error);
        return;
    }
    if (errorAs<AppException>(error))
        return;
    CrashReporter::report(error, QStringLiteral("Controller | ") + context->label());
}

} // namespace qb
