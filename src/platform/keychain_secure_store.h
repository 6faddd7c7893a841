#pragma once

#include "platform/secure_store.h"

namespace qb {

// The secure store over qtkeychain (the Secret Service on Linux), under the service "Quillbay". The
// insecure plain-file fallback stays off: without a Secret Service every operation fails. A write
// replaces every item a read of its key could return, whatever stored it.
class KeychainSecureStore final : public SecureStore {
public:
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

    // Ends once no write or removal of any instance is under way: they need the event loop to finish,
    // so the application waits for this before it ends the loop.
    [[nodiscard]] static QCoro::Task<> settled();
};

} // namespace qb
