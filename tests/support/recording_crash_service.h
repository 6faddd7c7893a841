#pragma once

#include "core/utils/crash_service.h"

#include <QStringList>

namespace qb {

// Records each call as a line ("log <message>", "record <reduced> | <reason or -> | fatal",
// "user <id>") and fails every call while `failing` is set. Attach with CrashReporter::setForwarding.
class RecordingCrashService final : public CrashService {
public:
    QCoro::Task<> log(QString message) override;
    QCoro::Task<> recordError(OutwardError error, std::optional<QString> reason, bool fatal) override;
    QCoro::Task<> setUserIdentifier(QString userId) override;

    bool failing = false;
    QStringList calls;
};

} // namespace qb
