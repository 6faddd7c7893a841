/*
 * Times one step of dragging the edge of a resizable sidebar in a window filled with real widgets.
 * ShellWindow builds the themed window once, with an image to paint into, and the benchmark then
 * feeds the divider synthetic mouse events. The press has to come before the moves and the release
 * after them, and both stay outside the timed loop.
 */
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/widgets/layout/content_column.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/layout/resizable_sidebar_shell.h"
#include "core/widgets/layout/sidebar_nav_item.h"
#include "platform/ini_preferences.h"
#include "support/bench_application.h"
#include "toolkit/overlay_host.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// The returned widget has no parent yet, so the caller must hand it to one. The stretch comes last
// to take the spare height below the items.
QWidget* column(const std::function<void(QVBoxLayout*)>& fill)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fill(layout);
    layout->addStretch();
    return widget;
}

// A 1280 × 800 window with a sidebar of five entries beside a readable column of 50 rows.
struct ShellWindow {
    ShellWindow()
    {
        dependencies->localStorage.set(std::make_shared<IniPreferences>(folder.filePath(QStringLiteral("bench.ini"))));
        new DependencyInherited(&window, dependencies);
        new ThemeScope(&window, AppTheme::of(Brightness::light, visualDensityOf(AppDensity::compact)));
        new AppDensityScope(&window, AppDensity::compact);
        QWidget* sidebar = column([](QVBoxLayout* layout) {
            for (int i = 0; i < 5; ++i)
                layout->addWidget(new SidebarNavItem(
                    0xE10F, QStringLiteral("Entry %1").arg(i), i == 1, [] {}, i == 0));
        });
        QWidget* rows = column([](QVBoxLayout* layout) {
            for (int i = 0; i < 50; ++i) {
                auto* row = new QLabel(QStringLiteral("Row %1 of the content area").arg(i));
                row->setTextFormat(Qt::PlainText);
                layout->addWidget(row);
                layout->addWidget(new Hairline(Qt::Horizontal));
            }
        });
        shell = new ResizableSidebarShell(true, sidebar, new ContentColumn(rows, true), &window);
        new OverlayHost(&window);
        window.resize(1280, 800);
        // The window is given no layout here, so the shell gets its size by hand.
        shell->setGeometry(window.rect());
        window.show();
        image = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    }

    // The offset counts from the middle of the divider as it stands now, not from where the drag
    // began: on a divider 8 px wide, 40 gives a local x of 44. A move names no button of its own
    // but carries the left one as held, as Qt reports a drag.
    void mouse(QEvent::Type type, qreal dx)
    {
        QWidget* edge = shell->divider();
        const QPointF at(edge->width() / 2.0 + dx, 300);
        QMouseEvent event(type, at, edge->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edge, &event);
    }

    // The application with the bundled fonts, before any widget.
    static bool prepare()
    {
        ensureWidgetApplication();
        // Static, so the fonts are registered once even when the benchmark function is run again
        // to settle its iteration count.
        static const bool fonts = AppFonts::registerAll();
        return fonts;
    }

    // Must stay the first member: members are built in order of declaration, and a QWidget cannot
    // be made before the application exists.
    bool fonts = prepare();
    // Declared before the window and the dependencies, so the directory of the preferences file is
    // removed after both are gone.
    QTemporaryDir folder;
    std::shared_ptr<Dependencies> dependencies = std::make_shared<Dependencies>();
    QWidget window;
    ResizableSidebarShell* shell;
    QImage image;
};

// One frame of dragging the sidebar's edge: a new width, the sidebar and the content laid out again, and
// the window painted.
void BM_SidebarDragFrame(benchmark::State& state)
{
    ShellWindow stage;
    stage.mouse(QEvent::MouseButtonPress, 0);
    int frame = 0;
    for (auto _ : state) {
        // Back and forth inside the text mode's range, so every frame is a new width.
        stage.mouse(QEvent::MouseMove, (frame++ % 2) ? 40 : -40);
        // Paints at once instead of waiting for a paint event, so the cost falls inside this
        // iteration.
        stage.window.render(&stage.image);
    }
    stage.mouse(QEvent::MouseButtonRelease, 0);
}
BENCHMARK(BM_SidebarDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
