#pragma once

#include <QCoroTask>

class QWidget;

namespace qb {

// Sends the letter of the composer above `context` and, once it went, closes every stacked sheet and
// hands a new person's invite link to the share sheet. True when it was sent; a failed send shows its
// toast and leaves the sheets open. A press while a send waits for its answer, or after a letter went,
// does nothing.
[[nodiscard]] QCoro::Task<bool> submitAndClose(QWidget* context);

} // namespace qb
