#pragma once

#include "core/app/lens/account_platform.h"
#include "core/app/lens/track_lens_controller.h"
#include "toolkit/controller_scope.h"

#include <QPointer>
#include <memory>

namespace qb {

// Publishes the track lens: the device's override and, through `account`, the platform to show. Each
// aspect signals only when its value is another one, so the controller's loading and idle phases
// around a write of the same id reach no view. The controller is the container's, borrowed.
class TrackLensScope : public ControllerScope<TrackLensScope, TrackLensController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "track lens";

    // `account` may be null (nobody feeds it yet): then only the override counts.
    TrackLensScope(QWidget* host, std::shared_ptr<TrackLensController> controller, AccountPlatform* account = nullptr);

    const std::optional<QString>& platformOverride() const { return _override; }
    // The override, else the account's primary platform; none when neither exists.
    const std::optional<QString>& platform() const { return _platform; }

    // Of the nearest scope; both throw ScopeError without one. A view that follows them links to
    // overrideChanged or platformChanged.
    static std::optional<QString> overrideOf(const QWidget* from);
    static std::optional<QString> platformOf(const QWidget* from);

Q_SIGNALS:
    void overrideChanged();
    void platformChanged();

private:
    std::optional<QString> _shown(const std::optional<QString>& platformOverride) const;
    void _update();

    QPointer<AccountPlatform> _account;
    std::optional<QString> _override;
    std::optional<QString> _platform;
};

} // namespace qb
