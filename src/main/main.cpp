// Quillbay. Start-up runs its steps, then the window shows the application view.
//   quillbay [--config <file>] [--no-window-host]   (without the host: a plain window, no caption band)

#include "core/app/config/app_config.h"
#include "core/app/config/asset_licenses.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/root/lark_moor_app.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/window/window_button_texts.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/di/loader/load_dependencies.h"
#include "core/di/loader/startup_guard.h"
#include "core/utils/allocator_tuning.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/controllers/app_controller_observer.h"
#include "core/utils/crash_reporter.h"
#include "core/utils/logging/log.h"
#include "core/utils/logging/print_capture.h"
#include "platform/incoming_links.h"
#include "platform/window/native_window_host.h"
#include "quillbay_application.h"

#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The settings are read before the first step; a setting start-up cannot use fails it like a step.
QCoro::Task<std::shared_ptr<qb::Dependencies>> loadAll(QStringList arguments, qb::AppConfig* config)
{
    *config = qb::AppConfig::load(arguments);
    qb::AppConfig::install(config);
    // The steps are a local: g++ 12 destroys the default arguments' temporaries twice when they stand
    // in the co_await expression itself.
    qb::InitializationSteps steps = qb::initializationSteps();
    co_return co_await qb::loadDependencies(std::move(steps));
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
void followLanguage(qb::LarkMoorApp* app, QPointer<qb::NativeWindowHost> host)
{
    const auto speak = [host](qb::Language language) {
        if (host)
            host->setMenuTexts(qb::WindowButtonTexts::menu(language));
    };
    speak(app->localizations().language());
    QObject::connect(app, &qb::LarkMoorApp::languageChanged, app, speak);
}

QCoro::Task<> start(QWidget* window, qb::AppConfig* config, QPointer<qb::NativeWindowHost> host)
{
    // Positional arguments are links: while one instance runs, a later launch hands them over and ends.
    const qb::IncomingLinks::Role role = co_await qb::IncomingLinks::installed()->claim();
    if (role == qb::IncomingLinks::Role::handedOver) {
        QCoreApplication::exit(0);
        co_return;
    }
    const bool display = hasDisplay();
    auto starting = qb::startGuarded(loadAll(QCoreApplication::arguments(), config), qb::Log::logFilePath(),
                                     logFolder(), display ? std::function<void(const QString&)>(tellUser) : nullptr);
    const std::shared_ptr<qb::Dependencies> dependencies = co_await std::move(starting);
    if (!dependencies) {
        if (!display)
            QCoreApplication::exit(1);
        co_return;
    }
    new qb::DependencyInherited(window, dependencies);
    auto* app = new qb::LarkMoorApp(window);
    followLanguage(app, host);
    window->layout()->addWidget(app);
    window->show();
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

} // namespace

int main(int argc, char** argv)
{
    qb::tuneAllocator();
    qb::PrintCapture capture;
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    qb::QuillbayApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("Quillbay"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Until start-up has shown the window, a failure message may be the only one; closing it must not
    // end the process with 0.
    QApplication::setQuitOnLastWindowClosed(false);
    qb::Log::installDefaultSinks(logFolder());
    qb::CrashReporter::install();
    qb::AppControllerObserver::install();
    qb::AppFonts::registerAll();
    qb::registerAssetLicenses();
    qb::IncomingLinks links(qb::IncomingLinks::defaultServerName(),
                            qb::IncomingLinks::linksAmong(QApplication::arguments(), {QStringLiteral("--config")}));
    qb::IncomingLinks::install(&links);

    // Declared before the window, which reads it, so it is destroyed after it.
    qb::AppConfig config;

    // The window and its native host exist before start-up, whose "Window chrome" step attaches to the
    // host; the window is shown only once every step has run. It holds the dependency container, so
    // the services (the database's worker thread among them) end with it, before the application.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay"));
    QPointer<qb::NativeWindowHost> host;
    if (!QApplication::arguments().contains(QStringLiteral("--no-window-host")))
        host = new qb::NativeWindowHost(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.resize(1100, 720);

    // From inside the event loop, so an early failure can end it.
    QMetaObject::invokeMethod(
        &app,
        [&window, &config, host] { qb::spawnDetached(start(&window, &config, host), QStringLiteral("start-up")); },
        Qt::QueuedConnection);
    return QApplication::exec();
}
