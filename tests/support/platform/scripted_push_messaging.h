#pragma once

#include "platform/push_messaging.h"

#include <QObject>

namespace qb {

// Answers the permission and the token it is given; with `held`, the permission's answer waits for
// release(), so a test can act while a toggle runs.
class ScriptedPushMessaging final : public QObject, public PushMessaging {
    Q_OBJECT
public:
    PushAuthorization permission = PushAuthorization::authorized;
    std::optional<QString> token = QStringLiteral("push-token-1");
    bool held = false;

    int permissionAsks() const { return _permissionAsks; }
    int tokenAsks() const { return _tokenAsks; }
    void release();

    [[nodiscard]] QCoro::Task<PushAuthorization> requestPermission() override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> getToken() override;

Q_SIGNALS:
    void released();

private:
    int _permissionAsks = 0;
    int _tokenAsks = 0;
};

} // namespace qb
