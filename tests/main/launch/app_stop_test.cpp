// A stop while a note is being typed, in the application as it runs: a child process starts it in a home
// of its own, pastes a megabyte of note, types one key and stops it (a stop signal, the caption's Close)
// inside QApplication::exec(), where closing the window ends the loop. This process then reads what the
// database kept, as the next start does, or holds the database locked while the child stops.
#include "core/app/window/window_button_texts.h"
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/widgets/window/window_button_row.h"
#include "features/composer/composer_texts.h"
#include "features/shell/shell_texts.h"
#include "main/launch/app_launch.h"
#include "platform/ini_preferences.h"
#include "support/await_task.h"
#include "support/isolated_home.h"
#include "support/local/raw_sqlite.h"
#include "support/ui/window_input.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// How the child is stopped, the home it runs in and the stop's bound (the application's own when unset),
// set in its environment.
const char* const kStopVariable = "QB_STOP_CHILD";
const char* const kHomeVariable = "QB_STOP_HOME";
const char* const kBoundVariable = "QB_STOP_BOUND_MS";
// The bound while the database is locked: the stop waits it out, short of the database's own wait for a
// lock (5 s).
constexpr std::chrono::milliseconds kLockedBound{300};
// A start under the sanitizers on a busy machine: a guard against a hang, never a pause.
constexpr std::chrono::milliseconds kGuard{120s};

// A megabyte of note.
QString largeNote()
{
    return QStringLiteral("\nOn repeat through the whole rainy walk home, verse after verse.").repeated(16 * 1024);
}

// The child's side -----------------------------------------------------------------------------------

// The shown widget that assistive technology knows by this role and name, or none.
QWidget* shownControl(QWidget* root, QAccessible::Role role, const QString& name)
{
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        if (widget->isVisible() && control && control->role() == role && control->text(QAccessible::Name) == name)
            return widget;
    }
    return nullptr;
}

// Moving parts of the composer (the sheet rising, the card coming in) take no click while they move:
// those steps go through assistive technology's actions.
void act(QWidget* control, const QString& action)
{
    QAccessible::queryAccessibleInterface(control)->actionInterface()->doAction(action);
}

// Signed in to the mock back end, in English; the window shows the shell. Opens the composer with the
// shell's Send, pastes the note into it, says where the database is and waits for the parent's word; then
// types one key, stops the application as `stop` says and runs its event loop.
void runChild(const QString& stop)
{
    isolateHome(qEnvironmentVariable(kHomeVariable));
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("Quillbay"));
    {
        IniPreferences preferences;
        awaitTask(preferences.setString(QStringLiteral("app.environment"), QStringLiteral("mock")));
        awaitTask(preferences.setString(QStringLiteral("mock.session"), QStringLiteral("true")));
        awaitTask(preferences.setString(QStringLiteral("app_locale"), QStringLiteral("en")));
    }
    AppLaunch::Limits limits;
    if (const int bound = qEnvironmentVariableIntValue(kBoundVariable))
        limits.stopBound = std::chrono::milliseconds(bound);
    AppLaunch launch({QCoreApplication::applicationFilePath()}, QDir::home().filePath(QStringLiteral("links")), limits);
    bool shown = false;
    QObject::connect(&launch, &AppLaunch::shown, [&shown] { shown = true; });
    launch.start();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return shown; }, kGuard));

    QWidget* window = &launch.window();
    // In an inactive window nothing takes the keyboard; the virtual screen has no window manager.
    window->activateWindow();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return window->isActiveWindow(); }, kGuard));
    WindowInput input(window);
    const auto control = [window](QAccessible::Role role, const QString& name) {
        return [=] { return shownControl(window, role, name); };
    };
    const auto send = control(QAccessible::Button, ShellTexts::send(Language::en));
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return send() != nullptr; }, kGuard));
    input.click(send());
    // The letter takes a note once it carries a track: catalog track 1, from its link.
    const auto pasteLink = control(QAccessible::Button, ComposerTexts::pasteFromClipboard(Language::en));
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return pasteLink() != nullptr; }, kGuard));
    QGuiApplication::clipboard()->setText(MockCatalog::trackAt(1).links.first().url);
    act(pasteLink(), QAccessibleActionInterface::pressAction());
    const auto note = control(QAccessible::EditableText, ComposerTexts::noteHint(Language::en));
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return note() != nullptr; }, kGuard));
    act(note(), QAccessibleActionInterface::setFocusAction());
    ASSERT_EQ(QApplication::focusWidget(), note());
    QGuiApplication::clipboard()->setText(largeNote());
    input.key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(waitUntil(
        [&] { return QAccessible::queryAccessibleInterface(note())->text(QAccessible::Value) == largeNote(); },
        kGuard));

    std::cout << "database " << CacheDatabase::defaultPath().toStdString() << "\nready" << std::endl;
    std::string word;
    std::getline(std::cin, word);
    input.key(Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!"));
    if (stop == QLatin1String("close")) {
        // The caption's own, not the composer's; pressed as assistive technology does, since the open
        // sheet's barrier lies over the caption.
        const QString close = WindowButtonTexts::label(WindowButton::close, false, Language::en);
        for (WindowButtonRow* row : window->findChildren<WindowButtonRow*>()) {
            if (QWidget* button = shownControl(row, QAccessible::Button, close))
                act(button, QAccessibleActionInterface::pressAction());
        }
    } else {
        ::kill(::getpid(), stop.toInt());
    }
    EXPECT_EQ(QApplication::exec(), 0);
}

// The parent's side ----------------------------------------------------------------------------------

// The application in a child process, stopped as `stop` says once told to go on.
class StoppedChild {
public:
    explicit StoppedChild(const QString& stop, std::optional<std::chrono::milliseconds> bound = std::nullopt)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kStopVariable), stop);
        environment.insert(QString::fromLatin1(kHomeVariable), _home.path());
        if (bound)
            environment.insert(QString::fromLatin1(kBoundVariable), QString::number(bound->count()));
        // The child ends as the application does, with what was under way (the mock back end's answers,
        // the open sheet's wait) never resumed: no leak to report. Its memory is checked all the same.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        _process.setProcessEnvironment(environment);
        _process.setProcessChannelMode(QProcess::MergedChannels);
        _process.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=%1.%2")
                            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
    }
    ~StoppedChild()
    {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished();
        }
    }

    // Waits until the note is pasted; the database's path, or empty when the child never got there.
    QString ready()
    {
        QElapsedTimer waited;
        waited.start();
        while (!_output.contains("\nready\n") && waited.elapsed() < kGuard.count() &&
               _process.state() != QProcess::NotRunning) {
            _process.waitForReadyRead(1000);
            _output += _process.readAll();
        }
        const qsizetype at = _output.indexOf("database ");
        if (!_output.contains("\nready\n") || at < 0)
            return {};
        return QString::fromLocal8Bit(_output.mid(at + 9, _output.indexOf('\n', at) - at - 9));
    }
    // Lets the child type its key and stop; false when it did not end within the guard.
    bool goOn()
    {
        _process.write("go\n");
        const bool ended = _process.waitForFinished(int(kGuard.count()));
        _output += _process.readAll();
        return ended;
    }
    bool exitedWell() const { return _process.exitStatus() == QProcess::NormalExit && _process.exitCode() == 0; }
    std::string output() const { return _output.toStdString(); }
    bool said(const char* line) const { return _output.contains(line); }

private:
    QTemporaryDir _home;
    QProcess _process;
    QByteArray _output;
};

// The note the composer's draft holds, read as the next start reads it.
QString storedNote(const QString& databasePath)
{
    SqliteDraftStore drafts(std::make_shared<CacheDatabase>(databasePath));
    const std::optional<JsonValue> draft = awaitTask(drafts.load(QStringLiteral("composer:blank")));
    if (!draft || !draft->contains("note") || !(*draft)["note"].is_string())
        return {};
    return QString::fromStdString((*draft)["note"].get<std::string>());
}

TEST(AppStop, AKeyTypedRightBeforeTheStopIsThereAfterARestart)
{
    if (const QString stop = qEnvironmentVariable(kStopVariable); !stop.isEmpty())
        return runChild(stop);
    const struct {
        const char* name;
        QString stop;
        const char* line;
    } cases[] = {
        {"SIGTERM", QString::number(SIGTERM), "Stopping on signal 15"},
        {"SIGHUP", QString::number(SIGHUP), "Stopping on signal 1"},
        {"the caption's Close", QStringLiteral("close"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoppedChild child(c.stop);
        const QString database = child.ready();
        ASSERT_FALSE(database.isEmpty()) << child.output();
        ASSERT_TRUE(child.goOn()) << child.output();
        EXPECT_TRUE(child.exitedWell()) << child.output();
        EXPECT_TRUE(child.said(c.line)) << child.output();
        EXPECT_FALSE(child.said("Stopping before the drafts were written")) << child.output();
        const QString note = storedNote(database);
        EXPECT_EQ(note.size(), largeNote().size() + 1);
        EXPECT_TRUE(note == largeNote() + QLatin1Char('!'))
            << "the stored note ends with " << note.right(20).toStdString();
    }
}

// Another process holds the database's write lock: the stop waits its bound for the drafts, says so, and
// ends without waiting out the lock.
TEST(AppStop, WithTheDatabaseLockedTheStopEndsAfterItsBoundWithAWarning)
{
    if (const QString stop = qEnvironmentVariable(kStopVariable); !stop.isEmpty())
        return runChild(stop);
    StoppedChild child(QString::number(SIGINT), kLockedBound);
    const QString database = child.ready();
    ASSERT_FALSE(database.isEmpty()) << child.output();
    RawSqlite other(database);
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    QElapsedTimer stopping;
    stopping.start();
    ASSERT_TRUE(child.goOn()) << child.output();
    const qint64 took = stopping.elapsed();
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(child.exitedWell()) << child.output();
    EXPECT_TRUE(child.said("Stopping on signal 2")) << child.output();
    EXPECT_TRUE(child.said("Stopping before the drafts were written: waited 300 ms")) << child.output();
    // The database waits 5 s for a lock; the stop let go of it at its bound.
    EXPECT_GE(took, kLockedBound.count());
    EXPECT_LT(took, 5000) << child.output();
}

// Until the window shows there is nothing of the user's to keep, and a start-up step may block the loop:
// the signal ends the process at once.
TEST(AppStopDeathTest, AStopSignalBeforeTheWindowShowsEndsTheStartAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QTemporaryDir home;
    EXPECT_EXIT(
        {
            // A child that would run on ends with SIGALRM instead.
            ::alarm(60);
            isolateHome(home.path());
            AppLaunch launch({QCoreApplication::applicationFilePath()}, home.filePath(QStringLiteral("links")));
            launch.start();
            QCoreApplication::processEvents();
            std::raise(SIGTERM);
            QCoreApplication::processEvents();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

} // namespace
} // namespace qb
