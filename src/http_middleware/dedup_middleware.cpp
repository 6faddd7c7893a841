/*
 * Lets overlapping identical reads share one run of the inner chain. The first request with a
 * given key leads: it puts a flight in `_inFlight`, calls `next`, and later settles the flight's
 * result. Requests that find the flight raise its waiter count and wait for that result, be it an
 * answer or the leader's error. Looking up the key and inserting a flight happen with no
 * `co_await` between them, so on one thread two requests cannot both lead.
 */
#include "http_middleware/dedup_middleware.h"

#include <QCryptographicHash>
#include <algorithm>

namespace qb {

namespace {

const QString keyKey = QStringLiteral("dedup:key");
const QString sharedKey = QStringLiteral("dedup:shared");

} // namespace

QCoro::Task<MiddlewareResponse> DedupMiddleware::process(MiddlewareContext context, Next next)
{
    // A background run neither joins a flight nor leads one.
    if (context.isBackground() || !_isEligible(context.request()))
        co_return co_await next(context);
    const QString key = _dedupSignature(context.request());
    context.metadata().insert(keyKey, key);

    if (const auto found = _inFlight.constFind(key); found != _inFlight.cend()) {
        // Own reference: the leader takes the table entry out before it settles the result.
        const std::shared_ptr<InFlightRequest> flight = *found;
        context.metadata().insert(sharedKey, true);
        // Counted before the wait, because the leader reads the count to decide whether it must
        // buffer its answer.
        ++flight->waiters;
        const CachedResponse shared = co_await flight->result->wait();
        // An answer the leader had from the store is never labelled as coming from the network.
        if (flight->fromCache)
            context.markAsFromCache();
        co_return MiddlewareResponse{shared.toStreamedResponse(context.request()), std::nullopt};
    }

    const auto flight = std::make_shared<InFlightRequest>();
    _inFlight.insert(key, flight);
    std::exception_ptr error;
    try {
        MiddlewareResponse result = co_await next(context);
        // With nobody waiting the answer stays a stream. The entry goes first, as nobody may join
        // a flight whose result will not be settled.
        if (flight->waiters == 0) {
            _remove(key, flight);
            co_return result;
        }
        // Set before the result resolves, since the waiters read it as soon as they wake.
        flight->fromCache = context.isFromCache();
        const CachedResponse whole = co_await CachedResponse::fromStreamedResponse(std::move(result.response));
        // Requests arriving while the body was being read could still join; from here on a new one
        // starts its own flight.
        _remove(key, flight);
        flight->result->resolve(whole);
        // Only the leader hands on the background continuation; waiters return none, so it starts
        // once for the group.
        co_return MiddlewareResponse{whole.toStreamedResponse(context.request()),
                                     std::move(result.backgroundContinuation)};
    } catch (...) {
        error = std::current_exception();
    }
    _remove(key, flight);
    flight->result->fail(error);
    std::rethrow_exception(error);
}

bool DedupMiddleware::_isEligible(const HttpRequest& request)
{
    const QString method = request.method.toUpper();
    return method == QLatin1String("GET") || method == QLatin1String("HEAD") || method == QLatin1String("OPTIONS");
}

QString DedupMiddleware::_dedupSignature(const HttpRequest& request)
{
    QString signature = request.method.toUpper() + QLatin1Char(' ') + request.url.toString(QUrl::FullyEncoded);
    // Sorted so that the order in which headers were set does not change the key: Accept then
    // Range gives the same signature as Range then Accept.
    QList<HttpHeaders::Field> fields = request.headers.fields();
    // By character codes, so upper case sorts before lower case.
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, value] : fields)
        signature += QLatin1Char('\n') + name + QLatin1Char(':') + value;
    return QString::fromLatin1(QCryptographicHash::hash(signature.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void DedupMiddleware::_remove(const QString& key, const std::shared_ptr<InFlightRequest>& flight)
{
    const auto found = _inFlight.constFind(key);
    // Compares the flight as well as the key, so a late or repeated call cannot erase a newer
    // flight under the same key.
    if (found != _inFlight.cend() && *found == flight)
        _inFlight.erase(found);
}

} // namespace qb
