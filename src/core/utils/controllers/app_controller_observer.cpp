#include "core/utils/controllers/app_controller_observer.h"

#include "core/utils/controllers/controller_base.h"
#include "core/utils/controllers/operation_context.h"
#include "core/utils/controllers/type_name.h"
#include "core/utils/crash_reporter.h"
#include "core/utils/logging/log.h"

namespace qb {

namespace {

const QString kPrefix = QStringLiteral("Controller | ");

QString operationText(const OperationContext& context)
{
    const QString runner = context.controller ? context.controller->displayName() : QString();
    return runner + QLatin1Char('.') + context.name;
}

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
        return operationText(*context);
    return controller.displayName() + QStringLiteral(" <- ") + operationText(*context);
}

void AppControllerObserver::onCreate(const ControllerBase& controller)
{
    Log::verbose(6, kPrefix + controller.displayName() + QStringLiteral(".new"));
}

void AppControllerObserver::onDispose(const ControllerBase& controller)
{
    Log::verbose(6, kPrefix + controller.displayName() + QStringLiteral(".dispose"));
}

void AppControllerObserver::onOperation(const OperationContext& context)
{
    const QString text = kPrefix + operationText(context);
    Log::verbose(5, text, context.metadata);
    CrashReporter::breadcrumb(text);
}

void AppControllerObserver::onChange(const ControllerBase& controller, const std::type_info& stateType)
{
    Log::verbose(1, QStringLiteral("StateController | ") + where(controller) + QStringLiteral(" | ") +
                        shortTypeName(stateType));
}

void AppControllerObserver::onError(const ControllerBase& controller, const std::exception_ptr& error)
{
    CrashReporter::report(error, kPrefix + where(controller));
}

} // namespace qb
