#include "http_middleware/circuit_breaker_middleware.h"

#include "core/utils/errors/response_exceptions.h"
#include "http_middleware/transport_error.h"

namespace qb {

namespace {

int defaultPort(const QString& scheme)
{
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("http"))
        return 80;
    return -1;
}

} // namespace

CircuitBreakerMiddleware::CircuitBreakerMiddleware(Clock& clock, Limits limits) : _clock(clock), _limits(limits)
{
}

QCoro::Task<MiddlewareResponse> CircuitBreakerMiddleware::process(MiddlewareContext context, Next next)
{
    const QString key = _defaultKeyGenerator(context.request().url);
    context.metadata().insert(QStringLiteral("circuitBreaker:key"), key);
    bool probe = false;
    {
        Circuit& circuit = _circuits[key];
        if (circuit.state == CircuitState::open) {
            const qint64 passed = _clock.elapsed() - circuit.openedAtMicros.value_or(0);
            const qint64 openMicros = qint64(_limits.openTime.count()) * 1000;
            if (passed < openMicros)
                throw CircuitOpenException(key, std::chrono::microseconds(openMicros - passed));
            _transition(circuit, CircuitState::halfOpen);
        }
        if (circuit.state == CircuitState::halfOpen) {
            if (circuit.probesInFlight >= _limits.halfOpenProbes)
                throw CircuitOpenException(key, std::chrono::microseconds(0));
            ++circuit.probesInFlight;
            probe = true;
        }
    }
    std::optional<MiddlewareResponse> answer;
    std::exception_ptr error;
    try {
        MiddlewareResponse result = co_await next(context);
        answer = std::move(result);
    } catch (...) {
        error = std::current_exception();
    }
    Circuit& circuit = _circuits[key];
    if (probe)
        circuit.probesInFlight = std::max(0, circuit.probesInFlight - 1);
    if (error) {
        if (_defaultIsFailureError(error))
            _recordFailure(circuit);
        std::rethrow_exception(error);
    }
    if (!context.isFromCache()) {
        if (_defaultIsFailureResponse(answer->response.statusCode))
            _recordFailure(circuit);
        else
            _recordSuccess(circuit);
    }
    co_return std::move(*answer);
}

CircuitState CircuitBreakerMiddleware::state(const QString& key) const
{
    const auto it = _circuits.constFind(key);
    return it == _circuits.cend() ? CircuitState::closed : it->state;
}

QString CircuitBreakerMiddleware::_defaultKeyGenerator(const QUrl& url)
{
    return QStringLiteral("%1://%2:%3")
        .arg(url.scheme(), url.host(), QString::number(url.port(defaultPort(url.scheme()))));
}

void CircuitBreakerMiddleware::_recordSuccess(Circuit& circuit)
{
    if (circuit.state == CircuitState::halfOpen)
        _transition(circuit, CircuitState::closed);
    else if (circuit.state == CircuitState::closed)
        circuit.failures = 0;
}

void CircuitBreakerMiddleware::_recordFailure(Circuit& circuit)
{
    if (circuit.state == CircuitState::closed) {
        if (++circuit.failures >= _limits.failureThreshold)
            _transition(circuit, CircuitState::open);
    } else if (circuit.state == CircuitState::halfOpen) {
        _transition(circuit, CircuitState::open);
    }
}

void CircuitBreakerMiddleware::_transition(Circuit& circuit, CircuitState state)
{
    circuit.state = state;
    if (state == CircuitState::closed) {
        circuit.failures = 0;
        circuit.openedAtMicros.reset();
    } else if (state == CircuitState::open) {
        circuit.openedAtMicros = _clock.elapsed();
    }
}

bool CircuitBreakerMiddleware::_defaultIsFailureResponse(int status)
{
    return status >= 500;
}

bool CircuitBreakerMiddleware::_defaultIsFailureError(const std::exception_ptr& error)
{
    return isTransportOrTimeout(error);
}

} // namespace qb
