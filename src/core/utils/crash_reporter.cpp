#include "core/utils/crash_reporter.h"

#include "core/utils/crash_service.h"
#include "core/utils/errors/describe.h"
#include "core/utils/errors/outward_error.h"
#include "core/utils/logging/log.h"

#include <QEvent>
#include <QMetaEnum>
#include <QObject>
#include <exception>
#include <functional>

namespace qb {

namespace {

CrashService*& service()
{
    static CrashService* forwardingTo = nullptr;
    return forwardingTo;
}

std::terminate_handler& previousTerminate()
{
    static std::terminate_handler handler = nullptr;
    return handler;
}

void onTerminate()
{
    if (const auto error = std::current_exception())
        CrashReporter::report(error, std::nullopt, true);
    else
        Log::error(QStringLiteral("[CrashReporter] Terminated without an exception"),
                   {{QStringLiteral("fatal"), true}});
    if (auto previous = previousTerminate())
        previous();
    std::abort();
}

// Forwarded calls are not awaited; their failure is only a warning line.
QCoro::Task<> forwardUnawaited(std::function<QCoro::Task<>()> call, QString droppedPrefix)
{
    try {
        co_await call();
    } catch (...) {
        Log::warning(droppedPrefix + describe(std::current_exception()));
    }
}

void forward(std::function<QCoro::Task<>()> call, QString droppedPrefix)
{
    // The guard catches everything, so letting go of its Task loses nothing.
    auto running = forwardUnawaited(std::move(call), std::move(droppedPrefix));
    Q_UNUSED(running);
}

} // namespace

void CrashReporter::install()
{
    if (std::get_terminate() != onTerminate)
        previousTerminate() = std::set_terminate(onTerminate);
}

void CrashReporter::report(const std::exception_ptr& error, const std::optional<QString>& context, bool fatal)
{
    const QString text = describe(error);
    Log::error(context ? *context + QStringLiteral(" | ") + text : text,
               fatal ? QVariantMap{{QStringLiteral("fatal"), true}} : QVariantMap{});
    if (CrashService* to = service()) {
        forward(
            [to, reduced = outwardError(error), context, fatal] { return to->recordError(reduced, context, fatal); },
            QStringLiteral("[CrashReporter] Report dropped: "));
    }
}

void CrashReporter::breadcrumb(const QString& message)
{
    if (CrashService* to = service())
        forward([to, message] { return to->log(message); }, QStringLiteral("[CrashReporter] Breadcrumb dropped: "));
}

QCoro::Task<> CrashReporter::identify(std::optional<QString> userId)
{
    if (CrashService* to = service())
        co_await to->setUserIdentifier(userId.value_or(QString()));
}

void CrashReporter::reportEventError(const std::exception_ptr& error, const QEvent& event, const QObject& receiver)
{
    const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event.type());
    const QString eventName = type ? QString::fromLatin1(type) : QString::number(int(event.type()));
    report(error,
           QStringLiteral("Event %1 on %2").arg(eventName, QString::fromLatin1(receiver.metaObject()->className())));
}

void CrashReporter::setForwarding(CrashService* to)
{
    service() = to;
}

bool CrashReporter::forwardingEnabled()
{
    return service() != nullptr;
}

} // namespace qb
