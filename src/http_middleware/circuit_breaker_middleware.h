#pragma once

#include "core/utils/async/clock.h"
#include "http_middleware/circuit_state.h"
#include "http_middleware/http_middleware.h"

#include <QHash>
#include <chrono>
#include <exception>
#include <optional>

namespace qb {

struct CircuitBreakerLimits {
    int failureThreshold = 5;
    std::chrono::milliseconds openTime{30'000};
    int halfOpenProbes = 1;
};

// Counts consecutive failures (transport failures, time-outs, answers of 500 and above) per origin.
// After five it refuses every request to that origin for 30 s without sending, then lets one probe
// through whose outcome closes or reopens the circuit. Answers from the response store count for
// nothing.
class CircuitBreakerMiddleware final : public HttpMiddleware {
public:
    using Limits = CircuitBreakerLimits;

    explicit CircuitBreakerMiddleware(Clock& clock = Clock::current(), Limits limits = {});

    [[nodiscard]] QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override;

    // The state of an origin's circuit; closed for an origin not seen yet.
    CircuitState state(const QString& key) const;

private:
    struct Circuit {
        CircuitState state = CircuitState::closed;
        int failures = 0;
        std::optional<qint64> openedAtMicros; // monotonic
        int probesInFlight = 0;
    };

    // "<scheme>://<host>:<port>", the port explicit or the scheme's default.
    static QString _defaultKeyGenerator(const QUrl& url);
    void _recordSuccess(Circuit& circuit);
    void _recordFailure(Circuit& circuit);
    void _transition(Circuit& circuit, CircuitState state);
    static bool _defaultIsFailureResponse(int status);
    static bool _defaultIsFailureError(const std::exception_ptr& error);

    Clock& _clock;
    Limits _limits;
    // Looked up again after every wait: other requests may add circuits meanwhile.
    QHash<QString, Circuit> _circuits;
};

} // namespace qb
