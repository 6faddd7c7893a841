#pragma once

#include "core/utils/async/shared_result.h"
#include "http_middleware/byte_stream.h"

#include <deque>
#include <exception>
#include <functional>

namespace qb {

// A body fed by its producer as chunks arrive (a network reply, a scripted test body).
class QueuedByteStream final : public ByteStream {
public:
    // `onCancel` stops the producer; the stream owns it, so it may hold the producer alive.
    explicit QueuedByteStream(std::function<void()> onCancel = {});

    void push(QByteArray chunk);
    void finish();
    void fail(std::exception_ptr error);
    bool ended() const { return _finished || _error; }

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> next() override;
    void cancel() override;

private:
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> _next(std::shared_ptr<QueuedByteStream> self);
    void _wake();

    std::deque<QByteArray> _chunks;
    bool _finished = false;
    std::exception_ptr _error;
    std::shared_ptr<SharedResult<void>> _waiting;
    std::function<void()> _onCancel;
};

} // namespace qb
