#include "core/utils/controllers/operation_cancelled.h"

namespace qb {

OperationCancelled::OperationCancelled(QString controller_, QString operation_)
    : controller(std::move(controller_)), operation(std::move(operation_))
{
}

QString OperationCancelled::toString() const
{
    return QStringLiteral("OperationCancelled(%1.%2)").arg(controller, operation);
}

} // namespace qb
