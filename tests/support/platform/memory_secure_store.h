#pragma once

#include "platform/secure_store.h"

#include <QHash>

namespace qb {

// A secure store in memory. Tests read and seed `entries` directly and can make it fail like a
// keychain that is not there.
class MemorySecureStore final : public SecureStore {
public:
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

    // While set, every operation fails with a SecureStoreError carrying this message.
    void failWith(std::optional<QString> message) { _failure = std::move(message); }

    QHash<QString, QString> entries;

private:
    void _failIfAsked() const;

    std::optional<QString> _failure;
};

} // namespace qb
