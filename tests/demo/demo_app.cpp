#include "demo/demo_app.h"

#include "core/utils/logging/print_capture.h"
#include "core/widgets/sheets/app_sheet.h"
#include "main/launch/app_launch.h"
#include "main/launch/quillbay_application.h"
#include "platform/ini_preferences.h"
#include "support/await_task.h"
#include "support/isolated_home.h"
#include "support/leak_suppressions.h"
#include "toolkit/overlay_host.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace qb::demo {

namespace {

// More Tab stops than any screen has: a walk this long went round without finding its target.
constexpr int kTabStops = 150;

// Where the application keeps its settings, data, cache and sockets: all under `home`, so it finds
// nothing of the user's and leaves nothing behind.
void isolate(const QString& home)
{
    isolateHome(home);
    // The support address, as a deployment's settings give it: the contact door and the moderation notes
    // show it.
    qputenv("QUILLBAY_SUPPORT_EMAIL", "help@quillbay.example");
}

// As `qb-prefs set <key> <value>` stores them: text under each key, in the application's own store.
void store(const DemoSettings& settings)
{
    IniPreferences preferences;
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("app.environment"), QStringLiteral("mock")},
        {QStringLiteral("app.scenario"), toName(settings.scenario)},
        {QStringLiteral("mock.session"), settings.signedIn ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("app_locale"), toName(settings.language)},
        {QStringLiteral("theme_mode"), QString::number(int(settings.theme))},
        {QStringLiteral("app_density"), toName(settings.density)},
        {QStringLiteral("debug.unlocked"), settings.debugUnlocked ? QStringLiteral("true") : QStringLiteral("false")},
    };
    for (const auto& [key, value] : values)
        awaitTask(preferences.setString(key, value));
}

} // namespace

std::string lookName(const DemoSettings& settings)
{
    return (toName(settings.language) + QLatin1Char(' ') + toName(settings.theme) + QLatin1Char(' ') +
            toName(settings.density))
        .toStdString();
}

DemoApp::DemoApp(DemoSettings settings, QStringList links) : _settings(settings), _links(std::move(links))
{
}

DemoApp::~DemoApp()
{
    // What is still under way when the window goes would never end, and leak. A sheet left open would
    // answer its opener only once the window is gone: close them first, and let what that starts end.
    if (_launch) {
        for (const OverlayHost* overlay : window().findChildren<OverlayHost*>())
            completeSheetFlow(overlay->parentWidget());
        EXPECT_TRUE(idle([] { return true; })) << _sleeps.pending() << " sleep(s) still pending";
    }
    _launch.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool DemoApp::start(QSize size)
{
    // The application's process services are made once per process: a second launch would find the
    // first one's.
    static bool launched = false;
    if (std::exchange(launched, true)) {
        ADD_FAILURE() << "One launch per process: run each case on its own (--gtest_filter), as run_cases.sh does";
        return false;
    }
    store(_settings);
    // Argument 0 is the program, as on a real command line.
    _launch = std::make_unique<AppLaunch>(QStringList{QCoreApplication::applicationFilePath()} + _links,
                                          QDir::home().filePath(QStringLiteral("quillbay-links")));
    window().resize(size);
    bool shown = false;
    const QObject listening;
    QObject::connect(_launch.get(), &AppLaunch::shown, &listening, [&shown] { shown = true; });
    _launch->start();
    return waitUntil([&] { return shown; });
}

bool DemoApp::resize(QSize size)
{
    window().resize(size);
    return waitUntil([&] { return window().windowHandle()->size() == size; });
}

bool DemoApp::settle(const std::function<bool()>& condition) const
{
    return waitUntil([&] { return !_animations.isRunning() && condition(); });
}

bool DemoApp::idle(const std::function<bool()>& condition) const
{
    return waitUntil([&] { return _sleeps.pending() == 0 && !_animations.isRunning() && condition(); });
}

bool DemoApp::activate() const
{
    window().activateWindow();
    return settle([&] { return window().isActiveWindow(); });
}

bool DemoApp::tabTo(const QWidget* target, bool backwards) const
{
    const QPointer<const QWidget> wanted(target);
    if (!activate())
        return false;
    for (int presses = 0; presses < kTabStops && wanted; ++presses) {
        QTest::keyClick(window().windowHandle(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        if (!settle([] { return true; }))
            return false;
        if (wanted && QApplication::focusWidget() == wanted)
            return true;
    }
    return false;
}

QWidget& DemoApp::window() const
{
    return _launch->window();
}

QString DemoApp::shot(const QString& screen, QWidget* of) const
{
    QWidget& shown = of ? *of : window();
    const QDir folder(QStringLiteral(QB_DEMO_SHOTS));
    folder.mkpath(QStringLiteral("."));
    const QSize size = shown.size();
    const QString name =
        QStringLiteral("%1-%2-%3-%4-%5-%6x%7.png")
            .arg(screen, toName(_settings.scenario), toName(_settings.language), toName(_settings.theme),
                 toName(_settings.density), QString::number(size.width()), QString::number(size.height()));
    const QString path = folder.filePath(name);
    // Quality 80 is zlib's fastest level: the default one spent a twentieth of a case compressing.
    EXPECT_TRUE(shown.grab().save(path, "PNG", 80)) << path.toStdString();
    return path;
}

} // namespace qb::demo

int main(int argc, char** argv)
{
    qb::AppLaunch::prepareProcess();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quillbay-demo-XXXXXX"));
    // A case that runs part of itself in a child process names the folders they share.
    const QString shared = qEnvironmentVariable("QB_DEMO_HOME");
    qb::demo::isolate(shared.isEmpty() ? home.path() : shared);
    qb::PrintCapture capture;
    qb::QuillbayApplication app(argc, argv);
    // The application's names, so the settings written before the launch are the ones it reads.
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("Quillbay"));
    // A text field's caret blinks for as long as it holds the focus, a wait that never ends: here it stays
    // shown, so that the screens come to rest and their shots hold still (the kit's tests step the blink).
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
