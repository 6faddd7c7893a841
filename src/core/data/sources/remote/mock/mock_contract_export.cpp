#include "core/data/sources/remote/mock/mock_contract.h"

namespace qb {

QString MockContract::exportFile(const QString& apiBaseUrl, const PrivateTempFolder& folder)
{
    return folder.write(QString::fromLatin1(kFileName), markdown(apiBaseUrl).toUtf8());
}

} // namespace qb
