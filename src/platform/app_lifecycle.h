#pragma once

#include "core/utils/process_service.h"

#include <QObject>

namespace qb {

// The application's lifecycle as the features need it: word that the user came back to the
// application, such as after granting access in the browser, and that the machine woke from sleep.
class AppLifecycle : public QObject, public ProcessService<AppLifecycle> {
    Q_OBJECT
public:
    // The desktop build follows the application state; it must first be asked for once the
    // application object exists.
    static AppLifecycle& fallback();

Q_SIGNALS:
    // The application became the active one again.
    void resumed();
    // The wall clock moved apart from the monotonic one (the machine woke from sleep, or its time was set):
    // a wait for a time of day ended late or not at all, and what shows the day may be stale.
    void clockJumped();
};

} // namespace qb
