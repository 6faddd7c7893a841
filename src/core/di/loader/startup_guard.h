#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace qb {

struct Dependencies;

// Start-up's guard: whatever `starting` fails with is reported once as fatal, and the user is told
// where the log is, on stderr and through `tellUser` (given only when a display exists). None then: the
// process must end, as no window will come. `logFile` is empty when no log file could be opened in
// `logFolder`; the message then says so, as a read-only data folder would otherwise leave it blank.
[[nodiscard]] QCoro::Task<std::shared_ptr<Dependencies>>
startGuarded(QCoro::Task<std::shared_ptr<Dependencies>> starting, QString logFile, QString logFolder,
             std::function<void(const QString& message)> tellUser = {});

} // namespace qb
