#include "http_middleware/queued_byte_stream.h"

#include "http_middleware/transport_error.h"

namespace qb {

QueuedByteStream::QueuedByteStream(std::function<void()> onCancel) : _onCancel(std::move(onCancel))
{
}

void QueuedByteStream::push(QByteArray chunk)
{
    if (ended())
        return;
    _chunks.push_back(std::move(chunk));
    _wake();
}

void QueuedByteStream::finish()
{
    if (ended())
        return;
    _finished = true;
    _wake();
}

void QueuedByteStream::fail(std::exception_ptr error)
{
    if (ended())
        return;
    _error = std::move(error);
    _wake();
}

void QueuedByteStream::cancel()
{
    if (!ended() && _onCancel)
        _onCancel();
    // A producer that cannot be stopped (or did not report it) must still release a pending read.
    fail(std::make_exception_ptr(TransportError(QStringLiteral("Body read cancelled"), QUrl())));
}

void QueuedByteStream::_wake()
{
    if (auto waiting = std::exchange(_waiting, nullptr))
        waiting->resolve();
}

QCoro::Task<std::optional<QByteArray>> QueuedByteStream::next()
{
    return _next(std::static_pointer_cast<QueuedByteStream>(shared_from_this()));
}

QCoro::Task<std::optional<QByteArray>> QueuedByteStream::_next(std::shared_ptr<QueuedByteStream> self)
{
    while (self->_chunks.empty() && !self->ended()) {
        self->_waiting = SharedResult<void>::create();
        const auto waiting = self->_waiting;
        co_await waiting->wait();
    }
    if (!self->_chunks.empty()) {
        QByteArray chunk = std::move(self->_chunks.front());
        self->_chunks.pop_front();
        co_return chunk;
    }
    if (self->_error)
        std::rethrow_exception(self->_error);
    co_return std::nullopt;
}

} // namespace qb
