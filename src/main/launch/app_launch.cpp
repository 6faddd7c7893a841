#include "main/launch/app_launch.h"

#include "core/app/config/asset_licenses.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/root/lark_moor_app.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/window/window_button_texts.h"
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/draft_store.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/di/loader/load_dependencies.h"
#include "core/di/loader/startup_guard.h"
#include "core/utils/allocator_tuning.h"
#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/controllers/app_controller_observer.h"
#include "core/utils/crash_reporter.h"
#include "core/utils/logging/log.h"
#include "core/widgets/music_card/media_open.h"
#include "desktop_kit/toaster.h"
#include "features/profile/screens/platform_picker/platform_picker_card.h"
#include "main/launch/first_frame_report.h"
#include "main/launch/launch_texts.h"
#include "main/launch/stop_signals.h"
#include "main/launch/stop_writes.h"
#include "platform/incoming_links.h"
#include "platform/keychain_secure_store.h"
#include "platform/window/native_window_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cstddef>

namespace qb {

namespace {

// The settings are read before the first step; a setting start-up cannot use fails it like a step.
QCoro::Task<std::shared_ptr<Dependencies>> loadAll(QStringList arguments, AppConfig* config)
{
    *config = AppConfig::load(arguments);
    AppConfig::install(config);
    // The steps are a local: g++ 12 destroys the default arguments' temporaries twice when they stand
    // in the co_await expression itself.
    InitializationSteps steps = initializationSteps();
    co_return co_await loadDependencies(std::move(steps));
}

QString logFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/logs");
}

bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The process ends with 1 once the user has read why; without a display at once.
void tellUser(const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Quillbay"), message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, [] { QCoreApplication::exit(1); });
    box->open();
}

// The host's system menu speaks the language of the caption buttons, and follows it.
void followLanguage(LarkMoorApp* app, QPointer<NativeWindowHost> host)
{
    const auto speak = [host](Language language) {
        if (host)
            host->setMenuTexts(WindowButtonTexts::menu(language));
    };
    speak(app->localizations().language());
    QObject::connect(app, &LarkMoorApp::languageChanged, app, speak);
}

// What is shared lands on the clipboard; the toast says so in the application's language.
void tellShares(LarkMoorApp* app)
{
    ClipboardShareSheet::instance().setNotice([app = QPointer<LarkMoorApp>(app)](ClipboardShareSheet::Shared shared) {
        Toaster* toaster = app ? app->findChild<Toaster*>() : nullptr;
        if (!toaster)
            return;
        KitToast toast;
        toast.title = LaunchTexts::shared(shared, app->localizations().language());
        toaster->show(std::move(toast));
    });
}

// A draft the store could not keep is the person's to know of, whether or not its sheet is still open;
// told once as the saves start failing, and again after one has gone through.
void tellUnkeptDrafts(LarkMoorApp* app, const std::shared_ptr<DraftStore>& drafts)
{
    const ValueNotifier<bool>& keeping = drafts->keeping();
    QObject::connect(&keeping, &Notifier::changed, app, [app, &keeping] {
        Toaster* toaster = app->findChild<Toaster*>();
        if (keeping.value() || !toaster)
            return;
        KitToast toast;
        toast.variant = KitToast::Variant::destructive;
        toast.title = LaunchTexts::draftNotKept(app->localizations().language());
        toaster->show(std::move(toast));
    });
}

} // namespace

void AppLaunch::prepareProcess()
{
    tuneAllocator();
    // About what the start's heap holds at its first frame in a window of the default size.
    constexpr std::size_t startHeap = 6 * 1024 * 1024;
    warmHeap(startHeap);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

AppLaunch::AppLaunch(QStringList arguments, QString linkServerName, Limits limits)
    : _arguments(std::move(arguments)), _limits(limits)
{
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("Quillbay"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The application ends itself: a failure message before the window shows ends the process with 1,
    // and the closed window once its writes are done.
    QApplication::setQuitOnLastWindowClosed(false);
    Log::installDefaultSinks(logFolder());
    CrashReporter::install();
    AppControllerObserver::install();
    PrimaryPlatformAsk::install(&askPrimaryPlatform);
    AppFonts::registerAll();
    registerAssetLicenses();
    _links = std::make_unique<IncomingLinks>(std::move(linkServerName),
                                             IncomingLinks::linksAmong(_arguments, {QStringLiteral("--config")}));
    IncomingLinks::install(_links.get());

    _signals = new StopSignals(this);
    connect(_signals, &StopSignals::received, this, &AppLaunch::_stop);

    _window = std::make_unique<QWidget>();
    _window->installEventFilter(this);
    _window->setWindowTitle(QStringLiteral("Quillbay"));
    if (!_arguments.contains(QStringLiteral("--no-window-host")))
        _host = new NativeWindowHost(_window.get());
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    _window->resize(1100, 720);
    FirstFrameReport::ofTheShellIfAsked(_window.get());
}

AppLaunch::~AppLaunch()
{
    // The process services installed here must not point at it once it is gone.
    if (AppConfig::installed() == &_config)
        AppConfig::install(nullptr);
    IncomingLinks::install(nullptr);
}

void AppLaunch::_stop(int signal, qint64 agoMicros)
{
    _asked(agoMicros);
    Log::info(QStringLiteral("Stopping on signal %1").arg(signal));
    spawnDetached(_closeWindow(this), QStringLiteral("stop"));
}

void AppLaunch::_asked(qint64 agoMicros)
{
    if (!_askedAt)
        _askedAt = std::chrono::microseconds(Clock::current().elapsed() - agoMicros);
}

QCoro::Task<> AppLaunch::_closeWindow(QPointer<AppLaunch> self)
{
    // Input that arrived before the signal is delivered first: a large note takes each key a while, and
    // keys still queued for a closed window would be lost.
    co_await Sleeper::current().sleep(std::chrono::milliseconds(0));
    if (!self)
        co_return;
    self->_window->close();
}

bool AppLaunch::eventFilter(QObject* watched, QEvent* event)
{
    // Looked at once the close has run its course: by then the hidden screens have saved what they hold.
    if (watched == _window.get() && event->type() == QEvent::Close && !_stopping) {
        _asked();
        QMetaObject::invokeMethod(this, &AppLaunch::_closed, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void AppLaunch::_closed()
{
    // A close something refused leaves the window, and the application, running; a later stop is measured
    // from its own asking.
    if (_stopping || _window->isVisible()) {
        if (!_stopping)
            _askedAt.reset();
        return;
    }
    _stopping = true;
    // A later launch's links would reach an instance that no longer opens them: it starts up itself, once
    // this one has let go of its files.
    _links->stopTaking();
    spawnDetached(_finishThenQuit(this), QStringLiteral("stop"));
}

QCoro::Task<> AppLaunch::_finishThenQuit(QPointer<AppLaunch> self)
{
    if (const std::shared_ptr<Dependencies> dependencies = self->_dependencies.lock()) {
        const std::shared_ptr<CacheDatabase> database = dependencies->cacheDatabase();
        auto finishing = finishWrites(KeychainSecureStore::settled(), dependencies->draftStore(),
                                      {[database] { return database->drained(); }, [database] { database->abandon(); }},
                                      *self->_askedAt, self->_limits.stopBound, self->_limits.letGoBound);
        co_await std::move(finishing);
        if (!self)
            co_return;
    }
    QCoreApplication::quit();
    Q_EMIT self->stopping();
}

void AppLaunch::start()
{
    QMetaObject::invokeMethod(
        this, [this] { spawnDetached(_start(this), QStringLiteral("start-up")); }, Qt::QueuedConnection);
}

QCoro::Task<> AppLaunch::_start(QPointer<AppLaunch> self)
{
    // Positional arguments are links: while one instance runs, a later launch hands them over and ends.
    const IncomingLinks::Role role = co_await self->_links->claim();
    if (!self)
        co_return;
    if (role == IncomingLinks::Role::handedOver) {
        QCoreApplication::exit(0);
        co_return;
    }
    const bool display = hasDisplay();
    auto starting = startGuarded(loadAll(self->_arguments, &self->_config), Log::logFilePath(), logFolder(),
                                 display ? std::function<void(const QString&)>(tellUser) : nullptr);
    const std::shared_ptr<Dependencies> dependencies = co_await std::move(starting);
    if (!self)
        co_return;
    if (!dependencies) {
        if (!display)
            QCoreApplication::exit(1);
        co_return;
    }
    QWidget* window = self->_window.get();
    self->_dependencies = dependencies;
    new DependencyInherited(window, dependencies);
    auto* app = new LarkMoorApp(window);
    followLanguage(app, self->_host);
    tellShares(app);
    tellUnkeptDrafts(app, dependencies->draftStore());
    window->layout()->addWidget(app);
    window->show();
    // Now that there is something to keep, a stop signal closes the window instead of ending the process.
    self->_signals->deliver();
    Q_EMIT self->shown();
}

} // namespace qb
