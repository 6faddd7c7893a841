// The report of the first frame that shows the shell: on a window whose shell lies wholly under an opaque
// ground, as the application's does (the shell itself is never asked to paint), and in the application as
// it runs, in a child process whose standard output this process reads.
#include "features/shell/screens/shell_ui.h"
#include "main/launch/app_launch.h"
#include "main/launch/first_frame_report.h"
#include "platform/ini_preferences.h"
#include "support/await_task.h"
#include "support/isolated_home.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Sees each sync of `window`'s backing store before the window's own filters do: an application filter
// runs ahead of every object's.
class FrameStarts : public QObject {
public:
    FrameStarts(QWidget* window, std::function<void()> starting) : _window(window), _starting(std::move(starting))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched == _window && event->type() == QEvent::UpdateRequest) ||
            (event->type() == QEvent::Expose && watched == _window->windowHandle()))
            _starting();
        return false;
    }

private:
    QWidget* _window;
    std::function<void()> _starting;
};

class Painted : public QWidget {
public:
    explicit Painted(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::darkCyan);
    }
};

class FirstFrameReportTest : public ::testing::Test {
protected:
    FirstFrameReportTest()
    {
        window.resize(400, 300);
        shell = new Painted(&window);
        shell->setGeometry(window.rect());
        ground = new Painted(shell);
        ground->setGeometry(shell->rect());
        new FirstFrameReport(
            &window, [this] { return shell->isVisible(); },
            [this] { reports.append(ground->paints - groundPaintsBefore); });
    }

    bool mapped() const { return window.testAttribute(Qt::WA_Mapped); }

    QWidget window;
    Painted* shell;
    Painted* ground;
    int frames = 0;
    int groundPaintsBefore = 0;
    FrameStarts starts{&window, [this] {
                           ++frames;
                           groundPaintsBefore = ground->paints;
                       }};
    // For each report, what the ground painted in the frame it follows.
    QList<int> reports;
};

TEST_F(FirstFrameReportTest, ReportsOnceTheFrameThatPaintsWhatCoversTheShell)
{
    window.show();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports, QList<int>{1});
    EXPECT_EQ(shell->paints, 0);

    for (int more = 0; more < 3; ++more) {
        const int painted = ground->paints;
        ground->update();
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return ground->paints > painted; }));
    }
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(FirstFrameReportTest, FramesBeforeTheShellShowsAreNotReported)
{
    shell->hide();
    window.show();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return mapped() && frames > 0; }));
    window.update();
    const int seen = frames;
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return frames > seen; }));
    EXPECT_TRUE(reports.isEmpty());

    shell->show();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports, QList<int>{1});
}

// The application's side, in the child: signed in to the mock back end, so the window comes to show the
// shell. Before each frame it says whether the shell shows; the report's line follows the frame it
// reports. Once the shell is up and a few more frames are drawn, it ends.
const char* const kFirstFrameHomeVariable = "QB_FIRST_FRAME_HOME";

void runApplication(const QString& home)
{
    isolateHome(home);
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("Quillbay"));
    {
        IniPreferences preferences;
        awaitTask(preferences.setString(QStringLiteral("app.environment"), QStringLiteral("mock")));
        awaitTask(preferences.setString(QStringLiteral("mock.session"), QStringLiteral("true")));
    }
    qputenv(FirstFrameReport::variable, "1");
    AppLaunch launch({QCoreApplication::applicationFilePath()}, QDir::home().filePath(QStringLiteral("links")));
    QWidget* window = &launch.window();
    const auto shellShown = [window] {
        const auto* shell = window->findChild<ShellUI*>();
        return shell && shell->isVisible();
    };
    int frames = 0;
    FrameStarts starts(window, [&] {
        ++frames;
        std::cout << "frame shell=" << shellShown() << std::endl;
    });
    launch.start();
    ASSERT_NO_FATAL_FAILURE(waitUntil(shellShown, 120s));
    for (int more = 0; more < 3; ++more) {
        const int seen = frames;
        window->update();
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return frames > seen; }));
    }
    std::cout << "done" << std::endl;
    // What start-up left running is not this test's to end.
    std::_Exit(0);
}

TEST(AppFirstFrame, TheApplicationReportsTheFirstFrameThatShowsTheShell)
{
    if (const QString home = qEnvironmentVariable(kFirstFrameHomeVariable); !home.isEmpty())
        return runApplication(home);
    const QTemporaryDir home;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFirstFrameHomeVariable), home.path());
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=AppFirstFrame.TheApplicationReportsTheFirstFrameThatShowsTheShell")});
    ASSERT_TRUE(child.waitForFinished(180'000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    ASSERT_TRUE(output.contains(QStringLiteral("\ndone\n"))) << output.toStdString();

    QStringList lines;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("frame ")) || line == QLatin1String("first-paint"))
            lines.append(line);
    }
    EXPECT_EQ(lines.count(QStringLiteral("first-paint")), 1) << output.toStdString();
    const qsizetype at = lines.indexOf(QStringLiteral("first-paint"));
    ASSERT_GT(at, 0) << output.toStdString();
    EXPECT_EQ(lines[at - 1], QStringLiteral("frame shell=1")) << output.toStdString();
}

} // namespace
} // namespace qb
