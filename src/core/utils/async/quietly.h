#pragma once

#include <QCoroTask>
#include <functional>

namespace qb {

class AppException;

// Awaits `task` for its effect alone. An ordinary failure (an AppException) is dropped after `onFailure`
// has seen it: the state the task changed already shows it to the user. Anything else, a programming
// fault, passes on to the awaiter, and from spawnDetached to the crash reporter.
//
//   spawnDetached(quietly(MailScope::scopeControllerOf(this).refresh()), QStringLiteral("mail refresh"));
[[nodiscard]] QCoro::Task<> quietly(QCoro::Task<> task, std::function<void(const AppException&)> onFailure = {});

} // namespace qb
