/*
 * Runs requests through the chain and looks after the background continuation an answer may bring.
 * `send` and `sendWhole` start it as a detached run whose answer is read and discarded; `watch`
 * starts it as a supervised run and gives the reader a second event if the answer changed. The
 * work sits in free coroutines that take the chain by `shared_ptr` and not the client, so a
 * request can finish after its client is gone. Failures of background runs go through
 * `reportBackgroundFailure`, which calls the steps' hooks.
 */
#include "http_middleware/middleware_client.h"

#include "core/utils/async/detached.h"
#include "core/utils/async/shared_result.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/crash_reporter.h"
#include "core/utils/errors/describe.h"
#include "http_middleware/middleware_chain.h"
#include "json/app_exception.h"

#include <QCoreApplication>
#include <coroutine>

namespace qb {

namespace {

const QString where = QStringLiteral("MiddlewareClient");

// Resumes from the event loop, so a continuation starts after its caller has the answer.
struct NextEventLoopTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        // A queued call is run by the application object's event loop and not inside
        // `await_suspend`, so the coroutine is fully suspended before it resumes.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

// Whatever is not an `AppException` counts as a programming fault.
bool isFault(const std::exception_ptr& error)
{
    return errorAs<AppException>(error) == nullptr;
}

// After a background run failed: the hooks first, then whatever the failure goes to. An ordinary
// failure ends there; a programming fault of the run or of a hook is reported once, as not fatal,
// since nobody waits for a background run.
void reportBackgroundFailure(const MiddlewareChain& chain, const MiddlewareContext& context,
                             const std::exception_ptr& error, const std::function<void()>& handOn = {})
{
    // The hooks run before `handOn`, so the steps have had their clean-up by the time a waiting
    // watch learns of the failure. A hook's fault is kept aside until then, so it cannot hold up
    // the hand-over.
    const std::exception_ptr hookFault = chain.notifyBackgroundError(context);
    if (handOn)
        handOn();
    if (isFault(error))
        CrashReporter::report(error, where + QStringLiteral(" background run"), false);
    if (hookFault)
        CrashReporter::report(hookFault, where + QStringLiteral(" background hook"), false);
}

QCoro::Task<> runBackgroundContinuation(std::shared_ptr<const MiddlewareChain> chain, MiddlewareContext context)
{
    co_await NextEventLoopTurn();
    std::exception_ptr error;
    try {
        // Passes a copy, as the context is needed again for the hooks if the run fails.
        MiddlewareResponse result = co_await chain->run(context);
        // Nobody takes this answer, but its body is read to the end, so a failure part-way through
        // also counts as a failed run.
        co_await ByteStream::drain(result.response.body);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        reportBackgroundFailure(*chain, context, error);
}

// Runs the request and starts its background continuation, if it has one; whether it had.
QCoro::Task<bool> runAndContinue(std::shared_ptr<const MiddlewareChain> chain, MiddlewareContext context,
                                 StreamedResponse& response)
{
    // `response` refers to a variable of the caller, which must stay alive until this task ends;
    // both callers await it directly from the frame that holds the variable.
    MiddlewareResponse result = co_await chain->run(context);
    response = std::move(result.response);
    if (!result.backgroundContinuation)
        co_return false;
    MiddlewareContext continuation = *result.backgroundContinuation;
    // Marked before the run starts, so steps that ask `isBackground`, such as `DedupMiddleware`,
    // see it from the first call.
    continuation.markAsBackground();
    spawnDetached(runBackgroundContinuation(chain, continuation), where);
    co_return true;
}

QCoro::Task<StreamedResponse> sendThrough(std::shared_ptr<const MiddlewareChain> chain, HttpRequest request)
{
    StreamedResponse response;
    co_await runAndContinue(std::move(chain), MiddlewareContext(std::move(request)), response);
    co_return response;
}

QCoro::Task<WatchEvent> sendWholeThrough(std::shared_ptr<const MiddlewareChain> chain, HttpRequest request)
{
    // The chain receives a copy, yet `isFromCache` is read from this one below: that works only
    // while copies of a context share the mark.
    const MiddlewareContext context(std::move(request));
    StreamedResponse response;
    const bool continued = co_await runAndContinue(std::move(chain), context, response);
    CachedResponse whole = co_await CachedResponse::fromStreamedResponse(std::move(response));
    // A continuation outranks the cache mark: an answer with one is `cacheRevalidating`, a marked
    // answer without one `cacheOnly`, and the rest `network`.
    co_return WatchEvent{std::move(whole), continued               ? WatchSource::cacheRevalidating
                                           : context.isFromCache() ? WatchSource::cacheOnly
                                                                   : WatchSource::network};
}

QCoro::Task<> revalidate(std::shared_ptr<const MiddlewareChain> chain, MiddlewareContext context,
                         std::shared_ptr<SharedResult<CachedResponse>> outcome)
{
    std::exception_ptr error;
    std::optional<CachedResponse> answer;
    try {
        MiddlewareResponse result = co_await chain->run(context);
        answer = co_await CachedResponse::fromStreamedResponse(std::move(result.response));
    } catch (...) {
        error = std::current_exception();
    }
    // Both branches settle the outcome, because a watch may be waiting for it. The failure is
    // handed on through the callback, after the hooks.
    if (answer)
        outcome->resolve(std::move(*answer));
    else
        reportBackgroundFailure(*chain, context, error, [&] { outcome->fail(error); });
}

// Runs at once, in its own task: the watch only awaits the outcome, which settles whether or not
// anyone still listens (an unread failure raises nothing).
std::shared_ptr<SharedResult<CachedResponse>> superviseRevalidation(std::shared_ptr<const MiddlewareChain> chain,
                                                                    MiddlewareContext context)
{
    context.markAsBackground();
    auto outcome = SharedResult<CachedResponse>::create();
    spawnDetached(revalidate(std::move(chain), std::move(context), outcome), where);
    return outcome;
}

// Every await is one that the reader may drop wherever the stream waits.
QCoro::AsyncGenerator<WatchEvent> watchThrough(std::shared_ptr<const MiddlewareChain> chain, HttpRequest request)
{
    MiddlewareContext context(std::move(request));
    MiddlewareResponse first = co_await detached(chain->run(context), where);
    std::shared_ptr<SharedResult<CachedResponse>> revalidation;
    // Started before the first body is read, so revalidation waits neither for that read nor for
    // the reader to take the first event.
    if (first.backgroundContinuation)
        revalidation = superviseRevalidation(chain, *first.backgroundContinuation);
    const CachedResponse answer =
        co_await detached(CachedResponse::fromStreamedResponse(std::move(first.response)), where);
    const WatchSource source = revalidation            ? WatchSource::cacheRevalidating
                               : context.isFromCache() ? WatchSource::cacheOnly
                                                       : WatchSource::network;
    // Holds a copy, so `answer` stays as it was for the comparison after the yield, whatever the
    // reader does with its event.
    WatchEvent event{answer, source};
    co_yield event;
    if (!revalidation)
        co_return;
    // The first event is already out here, so a failed revalidation does not cost the reader that
    // answer.
    const CachedResponse revalidated = co_await *revalidation;
    // Headers are left out of the comparison: a 200 with the same bytes but another Date header
    // ends the stream without a second event.
    if (revalidated.statusCode == answer.statusCode && revalidated.body == answer.body)
        co_return;
    WatchEvent second{revalidated, WatchSource::network};
    co_yield second;
}

} // namespace

MiddlewareClient::MiddlewareClient(std::shared_ptr<HttpClient> inner,
                                   QList<std::shared_ptr<HttpMiddleware>> middlewares)
    : _chain(MiddlewareChain::create(std::move(inner), std::move(middlewares)))
{
}

QCoro::Task<StreamedResponse> MiddlewareClient::send(HttpRequest request)
{
    return sendThrough(_chain, std::move(request));
}

QCoro::Task<WatchEvent> MiddlewareClient::sendWhole(HttpRequest request)
{
    return sendWholeThrough(_chain, std::move(request));
}

QCoro::AsyncGenerator<WatchEvent> MiddlewareClient::watch(HttpRequest request)
{
    return watchThrough(_chain, std::move(request));
}

QCoro::AsyncGenerator<WatchEvent> MiddlewareClient::watchGet(QUrl url)
{
    return watch(HttpRequest{.method = QStringLiteral("GET"), .url = std::move(url)});
}

void MiddlewareClient::close()
{
    // Closes only the inner client. The chain still runs, so a step that answers without calling
    // `next` can do so after this.
    _closed = true;
    _chain->inner().close();
}

} // namespace qb
