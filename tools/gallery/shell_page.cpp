/*
 * Pictures the app's shell in light and dark at three window sizes, side by side on one sheet.
 * showShell() builds the six windows over one shared API, shows them and starts the event loop; a
 * timer then plays pointer gestures into the two narrower columns, and 900 ms later each window is
 * grabbed into its cell. ShellWindow joins the frame, the shell, the window buttons and an overlay
 * layer. Its destructor deletes the children by hand, because the members they use would otherwise
 * be destroyed first. With no screenshot path nothing is saved.
 */
#include "shell_page.h"

#include "core/app/theme/theme_scope.h"
#include "core/di/dependencies.h"
#include "core/widgets/layout/resizable_sidebar_shell.h"
#include "core/widgets/skin_tap_target.h"
#include "core/widgets/window/window_buttons_layer.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/profile/scope/profile_scope.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "features/shell/screens/shell_ui.h"
#include "gallery_mock_services.h"
#include "gallery_stage.h"
#include "gallery_window.h"
#include "toolkit/overlay_host.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVariantAnimation>

namespace qb {

namespace {

const WindowZone kShellCaption{
    .trailing =
        WindowZoneEdge{.width = 138, .buttons = {WindowButton::minimize, WindowButton::maximize, WindowButton::close}}};

// The order matters: showShell() drags in the second column and taps in the third, and the first
// height, the tallest, sets the rows of the sheet.
const QList<QSize> kShellSizes{QSize(1280, 800), QSize(800, 700), QSize(500, 700)};

} // namespace

ShellWindow::ShellWindow(Brightness brightness, const QTemporaryDir& folder, const QString& name, QSize size,
                         std::shared_ptr<LarkMoorAPI> api, ShellWindowOptions options)
    : _frame(this, brightness, AppDensity::comfortable, kShellCaption, size.width(),
             folder.filePath(name + QStringLiteral(".ini")), options.language, std::move(options.services))
{
    setWindowTitle(QStringLiteral("Quillbay shell"));
    if (options.profile)
        new ProfileScope(this, std::move(options.profile));
    _shell = new ShellScreen(std::move(api), options.tab, std::move(options.page));
    _buttons = new WindowButtonsLayer(&_frame.chrome(), _shell, this);
    _buttons->apply(kShellCaption);
    new OverlayHost(this);
    resize(size);
}

ShellWindow::~ShellWindow()
{
    // The views and scopes go while the chrome controller and the container's channels are still here;
    // guarded, since a view may take a companion of its own along (a pill's overflow layer).
    QList<QPointer<QWidget>> children;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        children.append(child);
    // The QPointer of a child that went with an earlier one reads null, and deleting null does
    // nothing.
    for (const QPointer<QWidget>& child : std::as_const(children))
        delete child.data();
    qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
}

void ShellWindow::resizeEvent(QResizeEvent*)
{
    _frame.followWidth();
    _buttons->setGeometry(rect());
}

void ShellWindow::dragToRail()
{
    QWidget* edge = _shell->ui().sidebarShell().divider();
    const QPointF at(edge->width() / 2.0, 300);
    // A move names no changed button but lists the left one as held, as Qt does for a drag; the
    // release does the reverse.
    const auto send = [&](QEvent::Type type, qreal dx, Qt::MouseButtons buttons) {
        const QPointF local = at + QPointF(dx, 0);
        QMouseEvent event(type, local, edge->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(edge, &event);
    };
    send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    send(QEvent::MouseMove, -200, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, -200, Qt::NoButton);
}

void ShellWindow::tapMailAndTugCompose()
{
    // Starting from index 0 makes the tap on cell 1 a real change, so the pill has somewhere to
    // slide.
    _shell->bottomBar().setIndex(0);
    ShellTabBar& bar = _shell->ui().tabBar();
    // The tap goes to the cell's grandparent, because the parent's geometry, which gives the
    // point, is in that widget's coordinates.
    QWidget* selector = bar.cell(1)->parentWidget()->parentWidget();
    const QPointF mail = bar.cell(1)->parentWidget()->geometry().center();
    GalleryStage::mouse(selector, QEvent::MouseButtonPress, mail, Qt::LeftButton);
    GalleryStage::mouse(selector, QEvent::MouseButtonRelease, mail, Qt::NoButton);
    QWidget* compose = &bar.composeButton();
    const QPointF centre(compose->width() / 2.0, compose->height() / 2.0);
    GalleryStage::mouse(compose, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    // No release follows, so the button is still held 70 px left and 30 px up of its centre when
    // the window is grabbed.
    GalleryStage::mouse(compose, QEvent::MouseMove, centre + QPointF(-70, -30), Qt::LeftButton);
}

int showShell(QTextStream& out, const QString& screenshot, int okCode)
{
    QTemporaryDir folder;
    const std::shared_ptr<LarkMoorAPI> api = mockServices(folder)->api();
    QList<ShellWindow*> windows;
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
        for (int column = 0; column < kShellSizes.size(); ++column)
            // The mail space, for its master and detail on the wide window.
            windows.append(
                new ShellWindow(brightness, folder, theme + QString::number(column), kShellSizes[column], api));
    }
    for (ShellWindow* window : windows)
        window->show();
    const int columns = int(kShellSizes.size());
    const int sheetWidth = kShellSizes[0].width() + kShellSizes[1].width() + kShellSizes[2].width();
    // 1280 + 800 + 500 = 2580 px wide and 1600 px high. The 700 px windows leave 100 px of black
    // under them.
    QPixmap sheet(sheetWidth, kShellSizes[0].height() * 2);
    sheet.fill(Qt::black);
    // The rail's snap and the pill's slide are over by then; the compose button is still held.
    QVariantAnimation stage;
    stage.setDuration(900);
    stage.setStartValue(0);
    stage.setEndValue(900);
    QObject::connect(&stage, &QVariantAnimation::finished, &stage, [&] {
        QPainter painter(&sheet);
        // Index 4, for example, falls in row 1 and column 1, so it is drawn at x = 1280, y = 800.
        for (int index = 0; index < windows.size(); ++index) {
            const int row = index / columns;
            const int column = index % columns;
            int x = 0;
            for (int before = 0; before < column; ++before)
                x += kShellSizes[before].width();
            painter.drawPixmap(x, row * kShellSizes[0].height(), windows[index]->grab());
        }
        painter.end();
        if (!screenshot.isEmpty())
            saveShot(sheet, screenshot, out, okCode);
    });
    // Fires once the event loop runs, after the windows are shown. The 900 ms are counted from the
    // end of the gestures.
    QTimer::singleShot(0, windows.first(), [&] {
        for (int index = 0; index < windows.size(); ++index) {
            if (index % columns == 1)
                windows[index]->dragToRail();
            if (index % columns == 2)
                windows[index]->tapMailAndTugCompose();
        }
        stage.start();
    });
    const int code = QApplication::exec();
    // Done before the folder goes out of scope, since the windows' settings files lie in it.
    qDeleteAll(windows);
    return code;
}

} // namespace qb
