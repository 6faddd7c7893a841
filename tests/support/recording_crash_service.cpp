/*
 * Turns each call into one line of text in `calls`, then throws if `failing` is set. The line is
 * added first, so a failed call is recorded too.
 */
#include "support/recording_crash_service.h"

#include <stdexcept>

namespace qb {

QCoro::Task<> RecordingCrashService::log(QString message)
{
    calls << QStringLiteral("log ") + message;
    if (failing)
        throw std::runtime_error("service down");
    co_return;
}

QCoro::Task<> RecordingCrashService::recordError(OutwardError error, std::optional<QString> reason, bool fatal)
{
    const QString text =
        std::holds_alternative<QString>(error) ? std::get<QString>(error) : QStringLiteral("<error object>");
    // Text "boom" with no reason and `fatal` false gives "record boom | - | not fatal". One arg()
    // call fills all three places, so a "%2" inside the text stays as it is.
    calls << QStringLiteral("record %1 | %2 | %3")
                 .arg(text, reason.value_or(QStringLiteral("-")),
                      fatal ? QStringLiteral("fatal") : QStringLiteral("not fatal"));
    if (failing)
        throw std::runtime_error("service down");
    co_return;
}

QCoro::Task<> RecordingCrashService::setUserIdentifier(QString userId)
{
    calls << QStringLiteral("user ") + userId;
    if (failing)
        throw std::runtime_error("service down");
    co_return;
}

} // namespace qb
