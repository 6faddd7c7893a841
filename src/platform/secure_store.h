#pragma once

#include "core/utils/process_service.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace qb {

// The operating system's store for secrets, as text entries under keys. Every operation fails with a
// SecureStoreError when the store fails or is unavailable.
class SecureStore : public ProcessService<SecureStore> {
public:
    virtual ~SecureStore() = default;

    // The text under the key, or none when there is no such entry.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Replaces what was under the key.
    [[nodiscard]] virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removing an entry that is not there succeeds.
    [[nodiscard]] virtual QCoro::Task<> remove(QString key) = 0;

    // The system keychain.
    static SecureStore& fallback();
};

} // namespace qb
