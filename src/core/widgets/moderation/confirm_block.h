#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

namespace qb {

// Asks before blocking `name`: true only when the user confirmed; a dismissed dialog counts as no.
[[nodiscard]] QCoro::Task<bool> confirmBlock(QWidget* from, QString name);

} // namespace qb
