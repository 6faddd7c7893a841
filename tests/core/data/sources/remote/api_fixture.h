#pragma once

#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/async/worker_pool.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/memory_swr_cache.h"
#include "http_middleware/token_storage.h"
#include "support/fake_time.h"
#include "support/http/settle.h"
#include "support/log_capture.h"

#include <QCoroAsyncGenerator>
#include <QThreadPool>
#include <exception>
#include <gtest/gtest.h>
#include <memory>

namespace qb {

// A page of a paged answer: its items, joined by commas, and the cursor of the next page, if any.
inline QByteArray page(const QByteArray& items, const char* cursor = nullptr)
{
    return "{\"items\":[" + items +
           "],\"nextCursor\":" + (cursor ? "\"" + QByteArray(cursor) + "\"" : QByteArray("null")) + "}";
}

// Every item of a stream, and the error that ended it, if any.
template <class T> struct Watched {
    QList<T> events;
    std::exception_ptr error;
};
template <class T> QCoro::Task<Watched<T>> collect(QCoro::AsyncGenerator<T> events)
{
    Watched<T> out;
    try {
        // A plain loop: g++ 12 cannot type QCORO_FOREACH inside a template.
        auto it = co_await events.begin();
        while (it != events.end()) {
            out.events.append(*it);
            co_await ++it;
        }
    } catch (...) {
        out.error = std::current_exception();
    }
    co_return out;
}

// The REST client over the factory's real global chain, with a response store in memory and time that
// moves only when a test says so (so no deadline of the chain fires on its own). The inner client is
// the subclass's: a loopback server or a scripted fake. Time keeps pace with the worker pool, where
// stored answers are read.
class ApiFixture : public ::testing::Test {
protected:
    ApiFixture()
    {
        time.keepPaceWith([] { return workerPool().activeThreadCount() > 0; });
    }
    void TearDown() override { settle(time); }

    virtual std::shared_ptr<HttpClient> makeInner() = 0;
    virtual QString baseUrl() const = 0;

    LarkMoorAPI& api()
    {
        if (!_api) {
            storage->setAccessToken(QStringLiteral("t0k3n"));
            factory = std::make_shared<HttpFactory>(
                cache, [] { return noToken(); }, storage, QStringLiteral("quillbay/0.1.0/windows"),
                [this] { return makeInner(); }, time, time);
            _api = std::make_unique<LarkMoorAPI>(factory, baseUrl(), time, time, limits);
        }
        return *_api;
    }

    FakeTime time;
    LogCapture log;
    std::shared_ptr<MemorySwrCache> cache = std::make_shared<MemorySwrCache>();
    std::shared_ptr<TokenStorage> storage = std::make_shared<TokenStorage>();
    std::shared_ptr<HttpFactory> factory;
    LarkMoorAPI::Limits limits; // read when api() first builds the client

private:
    static QCoro::Task<std::optional<QString>> noToken() { co_return std::nullopt; }

    std::unique_ptr<LarkMoorAPI> _api;
};

} // namespace qb
