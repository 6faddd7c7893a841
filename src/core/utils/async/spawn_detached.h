#pragma once

#include <QCoroTask>
#include <QString>

namespace qb {

// The only fire-and-forget: the task runs on, and an error it ends with is reported, never dropped.
void spawnDetached(QCoro::Task<> task, QString where);

} // namespace qb
