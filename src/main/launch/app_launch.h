#pragma once

#include "core/app/config/app_config.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace qb {

class Dependencies;
class IncomingLinks;
class NativeWindowHost;

// The application in a process whose QuillbayApplication exists: the process-wide services, the window
// with its native host, and start-up, which shows the window with the application view once every step
// has run. SIGTERM, SIGINT and SIGHUP end it as closing the window does. `quillbay` runs one for its whole life; the
// demo harness runs one per process.
class AppLaunch : public QObject {
    Q_OBJECT
public:
    // Before the application object exists: the allocator and the scaling policy.
    static void prepareProcess();

    // Names the application, installs the log sinks, the crash reporter, the controller observer, the
    // fonts, the licences and the incoming links, and makes the window (not shown yet). `arguments`: the
    // command line, whose positional arguments are links (also "--config <file>", "--no-window-host").
    // `linkServerName`: where this instance listens for the links of later launches.
    AppLaunch(QStringList arguments, QString linkServerName);
    ~AppLaunch() override;

    QWidget& window() const { return *_window; }
    // Starts up from inside the event loop, so an early failure can end it.
    void start();

Q_SIGNALS:
    // Start-up has run and the window shows the application view.
    void shown();
    // A stop signal closed the window and asked the event loop to end.
    void stopping();

private:
    // Ends the application as closing its window does, once the keyring's writes under way have finished
    // and, after the window closed, the drafts its screens saved as it went (for a few seconds at most): the
    // database's other queued writes finish as the services end after the event loop, and the log is
    // flushed at exit.
    void _stop(int signal);
    [[nodiscard]] static QCoro::Task<> _finishThenQuit(QPointer<AppLaunch> self);

    [[nodiscard]] static QCoro::Task<> _start(QPointer<AppLaunch> self);

    QStringList _arguments;
    std::unique_ptr<IncomingLinks> _links;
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
