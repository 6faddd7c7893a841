#include "core/utils/files/private_temp_folder_error.h"

namespace qb {

PrivateTempFolderError::PrivateTempFolderError(QString path_, QString problem_)
    : path(std::move(path_)), problem(std::move(problem_))
{
}

QString PrivateTempFolderError::toString() const
{
    return QStringLiteral("PrivateTempFolderError: %1 %2").arg(path, problem);
}

} // namespace qb
