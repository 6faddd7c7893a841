#include "http_middleware/timed_byte_stream.h"

#include "http_middleware/deadline_queue.h"

namespace qb {

TimedByteStream::TimedByteStream(std::shared_ptr<ByteStream> inner, std::shared_ptr<DeadlineQueue> deadlines)
    : _inner(std::move(inner)), _deadlines(std::move(deadlines))
{
}

QCoro::Task<std::optional<QByteArray>> TimedByteStream::next()
{
    return _next(std::static_pointer_cast<TimedByteStream>(shared_from_this()));
}

QCoro::Task<std::optional<QByteArray>> TimedByteStream::_next(std::shared_ptr<TimedByteStream> self)
{
    if (self->_timedOut)
        std::rethrow_exception(self->_timedOut);
    const std::shared_ptr<ByteStream> inner = self->_inner;
    QCoro::Task<std::optional<QByteArray>> reading = self->_deadlines->within(
        inner->next(), [inner] { inner->cancel(); },
        TimeoutError(QStringLiteral("No body chunk"), self->_deadlines->limit()));
    try {
        std::optional<QByteArray> chunk = co_await reading;
        co_return chunk;
    } catch (const TimeoutError&) {
        self->_timedOut = std::current_exception();
        throw;
    }
}

} // namespace qb
