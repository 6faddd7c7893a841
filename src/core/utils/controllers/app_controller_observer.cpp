#include "core/utils/controllers/app_controller_observer.h"

#include "core/utils/controllers/controller_base.h"
#include "core/utils/controllers/operation_context.h"
#include "core/utils/controllers/type_name.h"
#include "core/utils/crash_reporter.h"
#include "core/utils/logging/log.h"

namespace qb {

namespace {

const QString kPrefix = QStringLiteral("Controller | ");

} // namespace

AppControllerObserver& AppControllerObserver::instance()
{
    static AppControllerObserver observer;
    return observer;
}

void AppControllerObserver::install()
{
    ControllerObserver::install(&instance());
}

QString AppControllerObserver::where(const ControllerBase& controller)
{
    const auto context = OperationContext::current();
    if (!context)
        return controller.displayName();
    if (context->controller == &controller)
        return context->label();
    return controller.displayName() + QStringLiteral(" <- ") + context->label();
}

// Every line is built only when some sink takes its level: these run on every controller event.
void AppControllerObserver::onCreate(const ControllerBase& controller)
{
    if (Log::enabled(LogLevel::verbose6))
        Log::write(LogLevel::verbose6, kPrefix + controller.displayName() + QStringLiteral(".new"));
}

void AppControllerObserver::onDispose(const ControllerBase& controller)
{
    if (Log::enabled(LogLevel::verbose6))
        Log::write(LogLevel::verbose6, kPrefix + controller.displayName() + QStringLiteral(".dispose"));
}

void AppControllerObserver::onOperation(const OperationContext& context)
{
    const bool logged = Log::enabled(LogLevel::verbose5);
    if (!logged && !CrashReporter::forwardingEnabled())
        return;
    const QString text = kPrefix + context.label();
    if (logged)
        Log::write(LogLevel::verbose5, text, context.metadata);
    CrashReporter::breadcrumb(text);
}

void AppControllerObserver::onChange(const ControllerBase& controller, const std::type_info& stateType)
{
    if (Log::enabled(LogLevel::verbose1))
        Log::write(LogLevel::verbose1, QStringLiteral("StateController | ") + where(controller) +
                                           QStringLiteral(" | ") + shortTypeName(stateType));
}

void AppControllerObserver::onError(const ControllerBase& controller, const std::exception_ptr& error)
{
    CrashReporter::report(error, kPrefix + where(controller));
}

} // namespace qb
