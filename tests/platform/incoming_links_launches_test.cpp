// Later launches in processes of their own, each running its event loop as the application does, beside an
// instance in another that is ending: they wait for it, and once it has ended one of them listens and the
// others hand it their links.
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"
#include "platform/incoming_links.h"
#include "support/await_task.h"
#include "support/wait_until.h"

#include <QCoroAsyncGenerator>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

namespace qb {
namespace {

using namespace std::chrono_literals;
using Role = IncomingLinks::Role;

// The socket's path, and what the child is: "ending", or a launch with this link.
const char* const kNameVariable = "QB_LINKS_NAME";
const char* const kRoleVariable = "QB_LINKS_CHILD";
// A process start under the sanitizers on a busy machine: a guard against a hang, never a pause.
constexpr std::chrono::milliseconds kGuard{60s};

// The child's side -----------------------------------------------------------------------------------

// Every log line goes to standard output, where the parent reads it.
class PrintedLog final : public LogSink {
public:
    void write(const LogRecord& record) override { std::cout << record.message.toStdString() << std::endl; }
};

// Runs `then` from the event loop once the parent says so (or its end of the pipe closes).
void onParentsWord(QObject* context, std::function<void()> then)
{
    auto* word = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, context);
    QObject::connect(word, &QSocketNotifier::activated, context, [word, then = std::move(then)] {
        word->setEnabled(false);
        then();
    });
}

// Hands its link over, or listens and prints each link it is given.
QCoro::Task<> launch(QPointer<IncomingLinks> links)
{
    const Role role = co_await links->claim();
    if (!links)
        co_return;
    if (role == Role::handedOver) {
        std::cout << "handed over" << std::endl;
        QCoreApplication::quit();
        co_return;
    }
    std::cout << "listening" << std::endl;
    QCORO_FOREACH(const QUrl& link, links->stream())
    std::cout << "link " << link.toString().toStdString() << std::endl;
}

// Runs this process's part when it is a child; false in the parent. An ending instance lets go when the
// parent says so; a launch runs until then.
bool runAsChild()
{
    const QString role = qEnvironmentVariable(kRoleVariable);
    if (role.isEmpty())
        return false;
    const QString name = qEnvironmentVariable(kNameVariable);
    const auto printed = std::make_shared<PrintedLog>();
    Log::addSink(printed);
    QObject context;
    auto links = std::make_unique<IncomingLinks>(name, role == QLatin1String("ending") ? QList<QUrl>()
                                                                                       : QList<QUrl>{QUrl(role)});
    if (role == QLatin1String("ending")) {
        EXPECT_EQ(awaitTask(links->claim()), Role::listening);
        links->stopTaking();
    } else {
        spawnDetached(launch(links.get()), QStringLiteral("launch"));
    }
    onParentsWord(&context, [&links] {
        links.reset();
        QCoreApplication::quit();
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    Log::removeSink(printed);
    return true;
}

// The parent's side ----------------------------------------------------------------------------------

class Child {
public:
    Child(const QString& name, const QString& role)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kNameVariable), name);
        environment.insert(QString::fromLatin1(kRoleVariable), role);
        // A launch ends with its stream still waiting: no leak to report.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        _process.setProcessEnvironment(environment);
        _process.setProcessChannelMode(QProcess::MergedChannels);
        const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                                   .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
        _process.start(QCoreApplication::applicationFilePath(), {filter});
    }
    ~Child()
    {
        if (_process.state() == QProcess::NotRunning)
            return;
        _process.kill();
        _process.waitForFinished();
    }

    // Whether it said `line`, waiting for it as long as it runs.
    bool says(const QByteArray& line)
    {
        waitUntil([&] { return said(line) || _process.state() == QProcess::NotRunning; }, kGuard);
        return said(line);
    }
    bool said(const QByteArray& line)
    {
        _output += _process.readAll();
        return _output.contains(line + '\n');
    }
    void tell() { _process.write("go\n"); }
    // Ended with 0 within the guard.
    bool endsWell()
    {
        waitUntil([&] { return _process.state() == QProcess::NotRunning; }, kGuard);
        _output += _process.readAll();
        return _process.exitStatus() == QProcess::NormalExit && _process.exitCode() == 0;
    }
    std::string output() const { return _output.toStdString(); }

private:
    QProcess _process;
    QByteArray _output;
};

TEST(IncomingLinksLaunches, LaunchesThatWaitedOnAnEndingInstanceLeaveOneListeningWithEveryLink)
{
    if (runAsChild())
        return;
    const QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("links"));
    Child ending(name, QStringLiteral("ending"));
    ASSERT_TRUE(ending.says("[IncomingLinks] Ending: a later launch starts once this instance has ended"))
        << ending.output();
    const QStringList links{QStringLiteral("quillbay://invite/One"), QStringLiteral("quillbay://invite/Two"),
                            QStringLiteral("quillbay://invite/Three")};
    std::vector<std::unique_ptr<Child>> launches;
    for (const QString& link : links)
        launches.push_back(std::make_unique<Child>(name, link));
    for (const auto& launch : launches)
        ASSERT_TRUE(launch->says("[IncomingLinks] The running instance is ending; starting once it has"))
            << launch->output();

    ending.tell();
    ASSERT_TRUE(ending.endsWell()) << ending.output();
    std::vector<Child*> listening;
    for (const auto& launch : launches) {
        waitUntil([&] { return launch->said("listening") || launch->said("handed over"); }, kGuard);
        if (launch->said("listening"))
            listening.push_back(launch.get());
        else
            EXPECT_TRUE(launch->endsWell()) << launch->output();
    }
    ASSERT_EQ(listening.size(), 1u);
    Child& running = *listening.front();
    // A launch after them all reaches it too.
    EXPECT_TRUE(awaitTask(IncomingLinks::handOver(name, {QUrl(QStringLiteral("quillbay://invite/Four"))})));
    for (const QString& link : links + QStringList{QStringLiteral("quillbay://invite/Four")})
        EXPECT_TRUE(running.says("link " + link.toUtf8())) << running.output();
    running.tell();
    EXPECT_TRUE(running.endsWell()) << running.output();
}

} // namespace
} // namespace qb
