#pragma once

#include "core/app/config/app_config.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

namespace qb {

class Dependencies;
class IncomingLinks;
class NativeWindowHost;
class StopSignals;

struct AppLaunchLimits {
    // How long a stop waits at most, from the signal or the window's close, for the window to close and the
    // writes under way (the keyring's, the drafts' and the database's others) before it lets the database go.
    std::chrono::milliseconds stopBound{3000};
    // How long it then waits at most for the database to let go before the event loop ends. Together
    // short of the wait of a later launch's database for a lock (5 s), which then never fails on this one.
    std::chrono::milliseconds letGoBound{250};
};

// The application in a process whose QuillbayApplication exists: the process-wide services, the window
// with its native host, and start-up, which shows the window with the application view once every step
// has run. Closing the window ends it (the caption's Close, the system menu, the desktop), and so do
// SIGTERM, SIGINT and SIGHUP, which close the window; a stop signal before the window shows ends the
// process at once. `quillbay` runs one for its whole life; the demo harness runs one per process.
class AppLaunch : public QObject {
    Q_OBJECT
public:
    using Limits = AppLaunchLimits;

    // Before the application object exists: the allocator and the scaling policy.
    static void prepareProcess();

    // Names the application, installs the log sinks, the crash reporter, the controller observer, the
    // fonts, the licences and the incoming links, and makes the window (not shown yet). `arguments`: the
    // command line, whose positional arguments are links (also "--config <file>", "--no-window-host").
    // `linkServerName`: where this instance listens for the links of later launches.
    AppLaunch(QStringList arguments, QString linkServerName, Limits limits = {});
    ~AppLaunch() override;

    QWidget& window() const { return *_window; }
    // Starts up from inside the event loop, so an early failure can end it.
    void start();

Q_SIGNALS:
    // Start-up has run and the window shows the application view.
    void shown();
    // The window closed, the writes it started have ended (or the stop waited for them long enough), and
    // the event loop is asked to end.
    void stopping();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the window, once the input that arrived before the signal has reached it. `agoMicros`: how
    // long before this the signal came.
    void _stop(int signal, qint64 agoMicros);
    // The stop is asked for now, or `agoMicros` before; its bound runs from the first time asked.
    void _asked(qint64 agoMicros = 0);
    [[nodiscard]] static QCoro::Task<> _closeWindow(QPointer<AppLaunch> self);
    // After the window closed: later launches take no more links here, and the event loop runs on until
    // the keyring's writes under way, the drafts the screens saved as they hid and the database's other
    // writes have ended, for `Limits::stopBound` at most; then the database is let go, for
    // `Limits::letGoBound` at most, and the loop ends. The log is flushed at exit.
    void _closed();
    [[nodiscard]] static QCoro::Task<> _finishThenQuit(QPointer<AppLaunch> self);

    [[nodiscard]] static QCoro::Task<> _start(QPointer<AppLaunch> self);

    QStringList _arguments;
    Limits _limits;
    // Destroyed after the window and the services it holds: a later launch waiting for this one to end
    // starts once they have let go of their files.
    std::unique_ptr<IncomingLinks> _links;
    StopSignals* _signals = nullptr;
    // When the stop was asked for, on Clock::elapsed.
    std::optional<std::chrono::microseconds> _askedAt;
    bool _stopping = false;
    // Declared before the window, which reads it, so it is destroyed after it.
    AppConfig _config;
    // The window and its native host exist before start-up, whose "Window chrome" step attaches to the
    // host. The window holds the dependency container, so the services (the database's worker thread
    // among them) end with it, before the application.
    std::unique_ptr<QWidget> _window;
    QPointer<NativeWindowHost> _host;
    // Once start-up has run; held by the window.
    std::weak_ptr<Dependencies> _dependencies;
};

} // namespace qb
