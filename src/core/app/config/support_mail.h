#pragma once

#include <QCoroTask>

namespace qb {

// Opens a mail to the configured support address with the system's mail handler. False when no
// address is configured or no handler took the link; the caller shows its own message.
[[nodiscard]] QCoro::Task<bool> openSupportMail();

} // namespace qb
