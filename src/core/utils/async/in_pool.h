#pragma once

#include "core/utils/async/worker_pool.h"

#include <QCoro/QCoroFuture>
#include <QCoroTask>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <type_traits>

namespace qb {

// Runs `work` on the application's worker pool and resumes the awaiter on its own thread with what it gave:
// for the decoding and blurring that would otherwise cost the UI thread a frame. `work` must touch
// nothing the UI thread owns.
//
//   auto blurImage = [image] { return blur(image); }; // a local: g++ 12 destroys temporaries inside
//   const QImage blurred = co_await inPool(std::move(blurImage)); // a co_await expression twice
//
// Work of a higher `priority` starts before queued work of a lower one: what a screen waits for before it
// can show (an answer it reads) goes ahead of pictures that fill in later.
template <class Work> QCoro::Task<std::invoke_result_t<Work>> inPool(Work work, int priority = 0)
{
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    workerPool().start(
        [promise, work = std::move(work)]() mutable {
            promise->addResult(work());
            promise->finish();
        },
        priority);
    co_return co_await future;
}

} // namespace qb
