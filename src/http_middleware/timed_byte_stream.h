#pragma once

#include "http_middleware/byte_stream.h"

#include <exception>

namespace qb {

class DeadlineQueue;

// A body whose every read must bring a chunk (or the end) within the queue's limit. On a stall the
// inner body is cancelled and this read, and every later one, fails with the time-out.
class TimedByteStream final : public ByteStream {
public:
    TimedByteStream(std::shared_ptr<ByteStream> inner, std::shared_ptr<DeadlineQueue> deadlines);

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> next() override;
    void cancel() override { _inner->cancel(); }

private:
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> _next(std::shared_ptr<TimedByteStream> self);

    std::shared_ptr<ByteStream> _inner;
    std::shared_ptr<DeadlineQueue> _deadlines;
    std::exception_ptr _timedOut;
};

} // namespace qb
