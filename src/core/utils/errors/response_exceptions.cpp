#include "core/utils/errors/response_exceptions.h"

#include "core/utils/errors/describe.h"

namespace qb {

MalformedResponseException::MalformedResponseException(QString method_, QString path_, std::exception_ptr cause_)
    : method(std::move(method_)), path(std::move(path_)), cause(std::move(cause_)), causeText(describe(cause))
{
}

MalformedResponseException::MalformedResponseException(QString method_, QString path_, QString cause_)
    : method(std::move(method_)), path(std::move(path_)), causeText(std::move(cause_))
{
}

QString MalformedResponseException::toString() const
{
    return QStringLiteral("MalformedResponseException(%1 %2: %3)").arg(method, path, causeText);
}

EmptyResponseException::EmptyResponseException(QString method_, QString path_)
    : method(std::move(method_)), path(std::move(path_))
{
}

QString EmptyResponseException::toString() const
{
    return QStringLiteral("EmptyResponseException(%1 %2: ответ без тела там, где ожидался ресурс)").arg(method, path);
}

CircuitOpenException::CircuitOpenException(QString key_, std::chrono::microseconds retryAfter_)
    : key(std::move(key_)), retryAfter(retryAfter_)
{
}

QString CircuitOpenException::toString() const
{
    return QStringLiteral("CircuitOpenException: circuit \"%1\" is open, retry after %2")
        .arg(key, formatDurationClock(retryAfter));
}

QString formatDurationClock(std::chrono::microseconds duration)
{
    const qint64 total = duration.count();
    const bool negative = total < 0;
    const qint64 micros = negative ? -total : total;
    const qint64 hours = micros / 3'600'000'000;
    const qint64 minutes = micros / 60'000'000 % 60;
    const qint64 seconds = micros / 1'000'000 % 60;
    const qint64 rest = micros % 1'000'000;
    const auto padded = [](qint64 value, int width) { return QString::number(value).rightJustified(width, u'0'); };
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString(), QString::number(hours), padded(minutes, 2), padded(seconds, 2),
             padded(rest, 6));
}

} // namespace qb
