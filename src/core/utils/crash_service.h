#pragma once

#include "core/utils/errors/outward_error.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace qb {

// A remote crash service as CrashReporter would use it. This build has no implementation: forwarding
// stays off.
class CrashService {
public:
    virtual ~CrashService() = default;
    [[nodiscard]] virtual QCoro::Task<> log(QString message) = 0;
    [[nodiscard]] virtual QCoro::Task<> recordError(OutwardError error, std::optional<QString> reason, bool fatal) = 0;
    [[nodiscard]] virtual QCoro::Task<> setUserIdentifier(QString userId) = 0;
};

} // namespace qb
