#pragma once

#include "features/auth/data/session_store.h"
#include "platform/secure_store.h"

namespace qb {

// The session as JSON text under the one secure store entry "auth.session". A store that fails is
// logged and absorbed; an entry that does not read as a session is dropped, so the next start begins
// signed out.
class SecureSessionStore final : public SessionStore {
public:
    explicit SecureSessionStore(SecureStore& store = SecureStore::current());

    [[nodiscard]] QCoro::Task<std::optional<DesktopSession>> read() override;
    [[nodiscard]] QCoro::Task<> write(DesktopSession session) override;
    [[nodiscard]] QCoro::Task<> clear() override;

private:
    SecureStore& _store;
};

} // namespace qb
