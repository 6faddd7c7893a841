// A stop while a note is being typed, in the application as it runs: a child process starts it in a home
// of its own, pastes a megabyte of note (or many), types one key and stops it (a stop signal, the caption's
// Close) while the key is still to be worked on, inside QApplication::exec(), where closing the window ends
// the loop. This process then reads what the
// database kept, as the next start does, holds the database locked while the child stops, or launches
// the application again in the same home while it does. Without a database the child is told that its
// draft is not kept.
#include "core/app/window/window_button_texts.h"
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/widgets/window/window_button_row.h"
#include "desktop_kit/toast_view.h"
#include "features/composer/composer_texts.h"
#include "features/invites/invites_texts.h"
#include "features/shell/shell_texts.h"
#include "main/launch/app_launch.h"
#include "main/launch/launch_texts.h"
#include "platform/ini_preferences.h"
#include "support/await_task.h"
#include "support/isolated_home.h"
#include "support/local/held_sqlite_writes.h"
#include "support/local/raw_sqlite.h"
#include "support/ui/window_input.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <ctime>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// How the child is stopped, the home it runs in, the stop's bound (the application's own when unset) and
// whether the database's writes are held as it stops, set in its environment; or, for a later launch, the
// link it carries.
const char* const kStopVariable = "QB_STOP_CHILD";
const char* const kHomeVariable = "QB_STOP_HOME";
const char* const kBoundVariable = "QB_STOP_BOUND_MS";
const char* const kHoldVariable = "QB_STOP_HOLD_WRITES";
const char* const kNoDatabaseVariable = "QB_STOP_NO_DATABASE";
const char* const kLaterVariable = "QB_LATER_LAUNCH";
// How many megabytes of note the child pastes; one when unset.
const char* const kNoteVariable = "QB_STOP_NOTE_MB";
// The bound while the database is locked: the stop waits it out, short of the database's own wait for a
// lock (5 s).
constexpr std::chrono::milliseconds kLockedBound{300};
// A start under the sanitizers on a busy machine: a guard against a hang, never a pause.
constexpr std::chrono::milliseconds kGuard{120s};
// What a stop may take at most from the signal or the press of Close to the end of the event loop, the
// work on the note meanwhile included: its bound and its letting go.
constexpr std::chrono::milliseconds kStopBound = AppLaunchLimits{}.stopBound + AppLaunchLimits{}.letGoBound;
// What it may take beyond that under the sanitizers on a busy machine: a turn of the loop after each wait.
// A stop held for good never ends.
constexpr std::chrono::milliseconds kStopMargin{1000};

// `megabytes` of note.
QString largeNote(int megabytes = 1)
{
    return QStringLiteral("\nOn repeat through the whole rainy walk home, verse after verse.")
        .repeated(16 * 1024 * megabytes);
}

// The monotonic clock, which every process on the machine reads alike.
qint64 monotonicMicros()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

// The child's side -----------------------------------------------------------------------------------

// The shown widget that assistive technology knows by this name (and this role, unless none), or none.
QWidget* shownControl(QWidget* root, std::optional<QAccessible::Role> role, const QString& name)
{
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        if (widget->isVisible() && control && (!role || control->role() == *role) &&
            control->text(QAccessible::Name) == name)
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
    // Something that is no file, and no companion of one, in the database's place; the data of the user who
    // signs in, which a first sign-in would wipe from it.
    const bool noDatabase = qEnvironmentVariableIsSet(kNoDatabaseVariable);
    if (noDatabase) {
        ASSERT_TRUE(QDir().mkpath(CacheDatabase::defaultPath() + QStringLiteral("/inside")));
        awaitTask(IniPreferences().setString(QStringLiteral("traces.owner"), QStringLiteral("me")));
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
    const QString pasted = largeNote(std::max(qEnvironmentVariableIntValue(kNoteVariable), 1));
    QGuiApplication::clipboard()->setText(pasted);
    input.key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(waitUntil(
        [&] { return QAccessible::queryAccessibleInterface(note())->text(QAccessible::Value).size() == pasted.size(); },
        kGuard));

    if (noDatabase) {
        // The draft saved after the paste is not kept, and the window says so.
        const QString told = LaunchTexts::draftNotKept(Language::en);
        ASSERT_NO_FATAL_FAILURE(waitUntil(
            [&] {
                const QList<ToastView*> toasts = window->findChildren<ToastView*>();
                return std::any_of(toasts.begin(), toasts.end(), [&](const ToastView* toast) {
                    return toast->isVisible() && toast->accessibleText() == told;
                });
            },
            kGuard));
        std::cout << "told the draft was not kept" << std::endl;
    }
    std::cout << "database " << CacheDatabase::defaultPath().toStdString() << "\nready" << std::endl;
    std::string word;
    std::getline(std::cin, word);
    // Held for good: the process ends with them.
    if (qEnvironmentVariableIsSet(kHoldVariable))
        (new HeldSqliteWrites)->hold();
    // The key reaches the note in the loop, the stop right behind it: the note is being worked on as the
    // stop comes.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QCoreApplication::postEvent(window->windowHandle(),
                                    new QKeyEvent(type, Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!")));
    }
    // When the stop comes: the signal, or the press of Close once the key has been worked on.
    const auto stopping = [] { std::cout << "stopping at " << monotonicMicros() << std::endl; };
    if (stop == QLatin1String("close")) {
        // The caption's own, not the composer's; pressed as assistive technology does, since the open
        // sheet's barrier lies over the caption.
        const QString close = WindowButtonTexts::label(WindowButton::close, false, Language::en);
        QMetaObject::invokeMethod(
            window,
            [window, close, stopping] {
                stopping();
                for (WindowButtonRow* row : window->findChildren<WindowButtonRow*>()) {
                    if (QWidget* button = shownControl(row, QAccessible::Button, close))
                        act(button, QAccessibleActionInterface::pressAction());
                }
            },
            Qt::QueuedConnection);
    } else {
        stopping();
        ::kill(::getpid(), stop.toInt());
    }
    EXPECT_EQ(QApplication::exec(), 0);
    std::cout << "stopped at " << monotonicMicros() << std::endl;
}

// Launched with `link` in the home of an application that runs, once the parent says so; asked on the
// window whether to accept the invite, it closes the window and ends.
void runLaterLaunch(const QString& link)
{
    isolateHome(qEnvironmentVariable(kHomeVariable));
    AppLaunch launch({QCoreApplication::applicationFilePath(), link}, QDir::home().filePath(QStringLiteral("links")));
    std::cout << "launching" << std::endl;
    std::string word;
    std::getline(std::cin, word);
    bool asked = false;
    QObject::connect(
        &launch, &AppLaunch::shown, &launch,
        [&] {
            QWidget* window = &launch.window();
            const QString question = InvitesTexts::acceptQuestion(Language::en);
            waitUntil([&] { return shownControl(window, std::nullopt, question) != nullptr; }, kGuard);
            asked = shownControl(window, std::nullopt, question) != nullptr;
            window->close();
        },
        Qt::QueuedConnection);
    launch.start();
    EXPECT_EQ(QApplication::exec(), 0);
    std::cout << (asked ? "asked whether to accept the invite" : "never asked") << std::endl;
}

// Runs this process's part of the current test when it is a child; false in the parent.
bool runAsChild()
{
    if (const QString link = qEnvironmentVariable(kLaterVariable); !link.isEmpty()) {
        runLaterLaunch(link);
        return true;
    }
    if (const QString stop = qEnvironmentVariable(kStopVariable); !stop.isEmpty()) {
        runChild(stop);
        return true;
    }
    return false;
}

// The parent's side ----------------------------------------------------------------------------------

// The application in a child process, in a home of its own or another's, run as `environment` says.
class ChildApp {
public:
    // Stopped as `stop` says once told to go on.
    static QProcessEnvironment stopped(const QString& stop, std::optional<std::chrono::milliseconds> bound = {})
    {
        QProcessEnvironment environment;
        environment.insert(QString::fromLatin1(kStopVariable), stop);
        if (bound)
            environment.insert(QString::fromLatin1(kBoundVariable), QString::number(bound->count()));
        return environment;
    }

    explicit ChildApp(const QProcessEnvironment& role, const QString& home = {})
        : _home(home.isEmpty() ? _ownHome.path() : home)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(role);
        environment.insert(QString::fromLatin1(kHomeVariable), _home);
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
    ~ChildApp()
    {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished();
        }
    }

    const QString& home() const { return _home; }
    // Reads until `text` has come; false when the child ended first, or the guard passed.
    bool waitFor(const QByteArray& text)
    {
        QElapsedTimer waited;
        waited.start();
        while (!_output.contains(text) && waited.elapsed() < kGuard.count() &&
               _process.state() != QProcess::NotRunning) {
            _process.waitForReadyRead(1000);
            _output += _process.readAll();
        }
        _output += _process.readAll();
        return _output.contains(text);
    }
    // Waits until the note is pasted; the database's path, or empty when the child never got there.
    QString ready()
    {
        const qsizetype at = waitFor("\nready\n") ? _output.indexOf("database ") : -1;
        if (at < 0)
            return {};
        return QString::fromLocal8Bit(_output.mid(at + 9, _output.indexOf('\n', at) - at - 9));
    }
    void tell(const char* word) { _process.write(QByteArray(word) + '\n'); }
    // False when it did not end within the guard.
    bool ends()
    {
        const bool ended = _process.waitForFinished(int(kGuard.count()));
        _output += _process.readAll();
        return ended;
    }
    // From the stop (the signal, the press of Close) to the end of the child's event loop, once it has
    // ended; what the process's teardown takes after that is not the stop's.
    std::chrono::milliseconds stopTook() const
    {
        const std::optional<qint64> stopping = saidTime("stopping at ");
        const std::optional<qint64> stopped = saidTime("stopped at ");
        if (!stopping || !stopped)
            return std::chrono::milliseconds::max();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(*stopped - *stopping));
    }
    // Lets the child type its key and stop; false when it did not end within the guard.
    bool goOn()
    {
        tell("go");
        return ends();
    }
    bool exitedWell() const { return _process.exitStatus() == QProcess::NormalExit && _process.exitCode() == 0; }
    std::string output() const { return _output.toStdString(); }
    bool said(const char* line) const { return _output.contains(line); }
    // The monotonic time the child wrote after `label`.
    std::optional<qint64> saidTime(const QByteArray& label) const
    {
        const qsizetype at = _output.indexOf(label);
        if (at < 0)
            return std::nullopt;
        const qsizetype from = at + label.size();
        return _output.mid(from, _output.indexOf('\n', at) - from).toLongLong();
    }

private:
    QTemporaryDir _ownHome;
    QString _home;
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
    if (runAsChild())
        return;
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
        // A bound no busy machine reaches: what is checked is that the stop waits for the draft.
        ChildApp child(ChildApp::stopped(c.stop, 20s));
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

// A note so large that the work on it at the stop (the key, the composer keeping its draft as it hides)
// takes a good part of the bound, and a database another process holds locked, so that the draft cannot be
// written: the stop waits out its bound, counted from the signal or the press of Close, and says what it
// could not keep.
TEST(AppStop, AStopWhileALargeNoteIsWorkedOnEndsWithinItsBoundFromTheStop)
{
    if (runAsChild())
        return;
    const struct {
        const char* name;
        QString stop;
    } cases[] = {
        {"SIGTERM", QString::number(SIGTERM)},
        {"the caption's Close", QStringLiteral("close")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = ChildApp::stopped(c.stop);
        environment.insert(QString::fromLatin1(kNoteVariable), QStringLiteral("8"));
        ChildApp child(environment);
        const QString database = child.ready();
        ASSERT_FALSE(database.isEmpty()) << child.output();
        RawSqlite other(database);
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        ASSERT_TRUE(child.goOn()) << child.output();
        other.exec(QStringLiteral("ROLLBACK"));
        EXPECT_TRUE(child.exitedWell()) << child.output();
        EXPECT_TRUE(child.said("Stopping before the drafts were written: waited 3000 ms")) << child.output();
        EXPECT_LT(child.stopTook(), kStopBound + kStopMargin) << child.output();
    }
}

// Another process holds the database's write lock: the stop waits its bound for the drafts, says so, and
// ends without waiting out the lock.
TEST(AppStop, WithTheDatabaseLockedTheStopEndsAfterItsBoundWithAWarning)
{
    if (runAsChild())
        return;
    ChildApp child(ChildApp::stopped(QString::number(SIGINT), kLockedBound));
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

// A statement that runs on past the bound (its write held, as by a disk that stopped answering) holds the
// stop no longer: the stop lets the database go, waits a little for it, says so, and ends.
TEST(AppStop, AStatementHeldPastTheBoundHoldsTheStopNoLonger)
{
    if (runAsChild())
        return;
    QProcessEnvironment held = ChildApp::stopped(QString::number(SIGTERM), kLockedBound);
    held.insert(QString::fromLatin1(kHoldVariable), QStringLiteral("1"));
    ChildApp child(held);
    ASSERT_FALSE(child.ready().isEmpty()) << child.output();
    ASSERT_TRUE(child.goOn()) << child.output();
    EXPECT_TRUE(child.exitedWell()) << child.output();
    EXPECT_TRUE(child.said("Stopping before the drafts were written: waited 300 ms")) << child.output();
    EXPECT_TRUE(child.said("Stopping while a statement of the database still runs: waited 250 ms more"))
        << child.output();
    EXPECT_LT(child.stopTook(), kLockedBound + AppLaunchLimits{}.letGoBound + kStopMargin) << child.output();
}

// The application is launched again, with an invite link, while it stops: the stopping one takes no more
// links, and the new launch waits until it has ended (its draft written, its files let go), then starts
// and asks about the invite. The stop is kept going meanwhile by a lock on the database that its draft
// waits for.
TEST(AppStop, ALaunchDuringTheStopStartsOnceTheStopHasEndedAndOpensItsLink)
{
    if (runAsChild())
        return;
    ChildApp stopping(ChildApp::stopped(QString::number(SIGTERM), 20s));
    const QString database = stopping.ready();
    ASSERT_FALSE(database.isEmpty()) << stopping.output();
    QProcessEnvironment launched;
    launched.insert(QString::fromLatin1(kLaterVariable), QStringLiteral("quillbay://invite/AbC-123"));
    ChildApp later(launched, stopping.home());
    ASSERT_TRUE(later.waitFor("launching")) << later.output();
    {
        RawSqlite other(database);
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        stopping.tell("go");
        ASSERT_TRUE(stopping.waitFor("[IncomingLinks] Ending")) << stopping.output();
        later.tell("go");
        ASSERT_TRUE(later.waitFor("[IncomingLinks] The running instance is ending; starting once it has"))
            << later.output();
        other.exec(QStringLiteral("ROLLBACK"));
    }
    ASSERT_TRUE(stopping.ends()) << stopping.output();
    EXPECT_TRUE(stopping.exitedWell()) << stopping.output();
    EXPECT_FALSE(stopping.said("Stopping before the drafts were written")) << stopping.output();
    ASSERT_TRUE(later.ends()) << later.output();
    EXPECT_TRUE(later.exitedWell()) << later.output();
    EXPECT_TRUE(later.said("asked whether to accept the invite")) << later.output();
    EXPECT_TRUE(storedNote(database) == largeNote() + QLatin1Char('!'));
}

// With no database to keep it, the draft the composer saves is lost to the next start: the window says so.
TEST(AppStop, ADraftThatCannotBeKeptIsToldOf)
{
    if (runAsChild())
        return;
    QProcessEnvironment withoutDatabase = ChildApp::stopped(QString::number(SIGTERM));
    withoutDatabase.insert(QString::fromLatin1(kNoDatabaseVariable), QStringLiteral("1"));
    ChildApp child(withoutDatabase);
    ASSERT_FALSE(child.ready().isEmpty()) << child.output();
    EXPECT_TRUE(child.said("told the draft was not kept")) << child.output();
    ASSERT_TRUE(child.goOn()) << child.output();
    EXPECT_TRUE(child.exitedWell()) << child.output();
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
