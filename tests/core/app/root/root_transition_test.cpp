#include "core/app/links/link_intake.h"
#include "core/app/root/root_page_factory.h"
#include "core/app/router/routes.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "support/fake_time.h"
#include "support/memory_preferences.h"
#include "support/mock/mock_stack.h"
#include "toolkit/navigation/app_navigator_widget.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

const QColor kAccent(40, 110, 220);

QPalette paletteOf(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(24, 24, 28) : QColor(248, 248, 250));
    palette.setColor(QPalette::WindowText, dark ? QColor(235, 235, 240) : QColor(20, 20, 24));
    return palette;
}

// Halfway through a push the view shows both pages at once, the entering one smaller than the window;
// at the end it shows the live page alone. Set QB_SCREENSHOTS to a folder to keep the frames.
// The shell on the first page reads the mock back end.
class RootTransition : public MockStack {};

TEST_F(RootTransition, PushShowsBothPagesHalfwayThenTheNewOne)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        FakeTime time;
        RootPageFactory factory(sharedApi());
        QWidget window;
        window.setPalette(paletteOf(dark));
        // The shell keeps its sidebar's layout in the preferences and paints in the theme.
        auto dependencies = std::make_shared<Dependencies>();
        dependencies->localStorage.set(std::make_shared<MemoryPreferences>());
        dependencies->links.set(std::make_shared<LinkIntake>());
        new DependencyInherited(&window, dependencies);
        new ThemeScope(&window, AppTheme::of(Brightness::light, VisualDensity{}));
        auto* navigator = new AppNavigatorWidget(
            {.navigation = {.pages = {Routes(Routes::shell).page()}}, .factory = &factory}, &window);
        window.resize(640, 400);
        navigator->resize(640, 400);
        window.show();
        time.flush();
        const QImage before = navigator->grab().toImage();

        const PagePtr about = Routes(Routes::profileAbout).page();
        about->setWidget(new QWidget);
        about->widget()->setAutoFillBackground(true);
        QPalette accent = paletteOf(dark);
        accent.setColor(QPalette::Window, kAccent);
        about->widget()->setPalette(accent);
        navigator->navigator().change([&](Pages pages) { return pages << about; });
        time.advance(144ms);
        const QImage halfway = navigator->grab().toImage();
        time.advance(300ms);
        const QImage after = navigator->grab().toImage();

        if (const QByteArray folder = qgetenv("QB_SCREENSHOTS"); !folder.isEmpty()) {
            const QString tone = dark ? "dark" : "light";
            before.save(QDir(folder).filePath("navigator-before-" + tone + ".png"));
            halfway.save(QDir(folder).filePath("navigator-halfway-" + tone + ".png"));
            after.save(QDir(folder).filePath("navigator-after-" + tone + ".png"));
        }
        const QColor centre = halfway.pixelColor(320, 200);
        EXPECT_NE(centre, before.pixelColor(320, 200));
        EXPECT_NE(centre, kAccent);
        EXPECT_GT(centre.blue(), centre.red()) << "the entering page shows through";
        // The entering page is still smaller than the window, so the corner is not yet the accent.
        EXPECT_NE(halfway.pixelColor(2, 2), kAccent);
        EXPECT_EQ(after.pixelColor(320, 200), kAccent);
        EXPECT_EQ(after.pixelColor(2, 2), kAccent);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace qb
