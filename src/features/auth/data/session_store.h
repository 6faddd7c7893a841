#pragma once

#include "features/auth/data/desktop_session.h"

#include <QCoroTask>
#include <optional>

namespace qb {

// Where the signed-in session outlives the process. None of the operations fails towards its caller
// when the storage fails: the session then lasts only as long as the process.
class SessionStore {
public:
    virtual ~SessionStore() = default;

    // The stored session, or none.
    [[nodiscard]] virtual QCoro::Task<std::optional<DesktopSession>> read() = 0;
    [[nodiscard]] virtual QCoro::Task<> write(DesktopSession session) = 0;
    [[nodiscard]] virtual QCoro::Task<> clear() = 0;
};

} // namespace qb
