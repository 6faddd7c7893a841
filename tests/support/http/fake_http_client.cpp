#include "support/http/fake_http_client.h"

#include "core/utils/async/shared_result.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "http_middleware/memory_byte_stream.h"
#include "http_middleware/transport_error.h"

namespace qb {

namespace {

QCoro::Task<> wakeAfter(std::chrono::milliseconds delay, std::shared_ptr<SharedResult<void>> ready)
{
    co_await Sleeper::current().sleep(delay);
    ready->resolve();
}

} // namespace

QCoro::Task<StreamedResponse> FakeHttpClient::send(HttpRequest request)
{
    _requests.append(request);
    if (_closed)
        throw TransportError(QStringLiteral("Client is already closed"), request.url);
    const Reply reply = answer ? answer(request) : _queue.isEmpty() ? otherwise : _queue.takeFirst();
    if (reply.delay.count() > 0) {
        const auto ready = SharedResult<void>::create();
        if (request.abortTrigger) {
            request.abortTrigger->onFire([ready, aborted = _aborted, url = request.url] {
                if (ready->settled())
                    return;
                ++*aborted;
                ready->fail(std::make_exception_ptr(TransportError(QStringLiteral("Operation canceled"), url)));
            });
        }
        spawnDetached(wakeAfter(reply.delay, ready), QStringLiteral("FakeHttpClient"));
        co_await ready->wait();
    }
    if (reply.error)
        std::rethrow_exception(reply.error);
    StreamedResponse response;
    response.statusCode = reply.status;
    response.headers = reply.headers;
    response.request = std::move(request);
    if (reply.stream) {
        response.body = reply.stream;
    } else {
        response.contentLength = reply.body.size();
        response.body = std::make_shared<MemoryByteStream>(reply.body);
    }
    co_return response;
}

} // namespace qb
