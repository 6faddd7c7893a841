#include "http_middleware/byte_stream.h"

namespace qb {

QCoro::Task<QByteArray> ByteStream::readAll(std::shared_ptr<ByteStream> stream)
{
    QByteArray all;
    for (;;) {
        const std::optional<QByteArray> chunk = co_await stream->next();
        if (!chunk)
            break;
        all.append(*chunk);
    }
    co_return all;
}

QCoro::Task<> ByteStream::drain(std::shared_ptr<ByteStream> stream)
{
    for (;;) {
        const std::optional<QByteArray> chunk = co_await stream->next();
        if (!chunk)
            break;
    }
}

} // namespace qb
