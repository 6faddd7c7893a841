#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <memory>
#include <optional>

namespace qb {

// The body of a streamed response, pulled one chunk at a time. A pull of Tasks (not a generator) so
// that a reader can give up on a read that stalls: the read runs on by itself and ends when the
// producer is cancelled. Held by shared_ptr; a pending read keeps its stream alive.
class ByteStream : public std::enable_shared_from_this<ByteStream> {
public:
    virtual ~ByteStream() = default;

    // The next chunk, or nothing once the body has ended; fails with the body's error. One read at a time.
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> next() = 0;
    // Stops the producer (aborts the reply behind it). For a reader that gave up and raises its own error.
    virtual void cancel() = 0;

    // Every chunk up to the end, joined; fails with the first error.
    [[nodiscard]] static QCoro::Task<QByteArray> readAll(std::shared_ptr<ByteStream> stream);
    // Reads to the end and discards the bytes; fails with the first error.
    [[nodiscard]] static QCoro::Task<> drain(std::shared_ptr<ByteStream> stream);
};

} // namespace qb
