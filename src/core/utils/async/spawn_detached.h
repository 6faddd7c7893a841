#pragma once

#include <QCoroTask>
#include <QString>

namespace qb {

// The only fire-and-forget: the task runs on, and an error it ends with is never dropped. Spawned
// inside an operation, the error goes to that controller's observer error callback (labelled with the
// operation); outside one it is reported to the crash reporter as fatal, with `where` as context.
void spawnDetached(QCoro::Task<> task, QString where);

} // namespace qb
