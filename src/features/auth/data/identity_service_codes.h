#pragma once

#include <QString>

namespace qb {

// Our failure code for an error code of the identity service: from the table (exact, case-sensitive), else
// the service's code lower-cased with each run of "_" and white space turned into one "-".
QString authFailureCodeFor(const QString& serviceCode);

} // namespace qb
