#pragma once

#include "platform/app_lifecycle.h"

namespace qb {

// The application's lifecycle as a test plays it; install with ServiceOverride<AppLifecycle>.
class FakeAppLifecycle final : public AppLifecycle {
public:
    void resume() { Q_EMIT resumed(); }
    void jumpClock() { Q_EMIT clockJumped(); }
};

} // namespace qb
