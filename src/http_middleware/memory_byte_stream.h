#pragma once

#include "http_middleware/byte_stream.h"

namespace qb {

// A body already in memory: the bytes as one chunk, then the end.
class MemoryByteStream final : public ByteStream {
public:
    explicit MemoryByteStream(QByteArray bytes) : _bytes(std::move(bytes)) {}

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> next() override;
    void cancel() override {}

private:
    QByteArray _bytes;
    bool _delivered = false;
};

} // namespace qb
