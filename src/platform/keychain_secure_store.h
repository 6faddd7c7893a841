#pragma once

#include "platform/secure_store.h"

namespace qb {

// The secure store over qtkeychain (the Secret Service on Linux), under the service "Quillbay". The
// insecure plain-file fallback stays off: without a Secret Service every operation fails.
class KeychainSecureStore final : public SecureStore {
public:
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;
};

} // namespace qb
