#pragma once

#include "core/utils/process_service.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace qb {

// What the person answered when asked to allow notifications.
enum class PushAuthorization { notDetermined, denied, authorized, provisional };

// The platform's push messaging: permission to notify and the device's push token.
class PushMessaging : public ProcessService<PushMessaging> {
public:
    virtual ~PushMessaging() = default;

    [[nodiscard]] virtual QCoro::Task<PushAuthorization> requestPermission() = 0;
    // None when the device has no token to give.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> getToken() = 0;

    // Only these two let the device be notified.
    static bool grants(PushAuthorization status);
    static PushMessaging& fallback();
};

} // namespace qb
