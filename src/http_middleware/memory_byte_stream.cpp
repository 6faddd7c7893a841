#include "http_middleware/memory_byte_stream.h"

namespace qb {

QCoro::Task<std::optional<QByteArray>> MemoryByteStream::next()
{
    // Never suspends, so `this` is safe for the whole body.
    if (_delivered)
        co_return std::nullopt;
    _delivered = true;
    co_return _bytes;
}

} // namespace qb
