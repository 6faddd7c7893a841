// Quillbay. Until the application view lands, the window shows its chrome over an empty frame.
//   quillbay [--no-window-host]   (without the host: a plain window, no caption band)

#include "chrome_frame.h"
#include "core/app/theme/app_density.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/window/window_chrome_controller.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"
#include "platform/window/native_window_host.h"

#include <QApplication>
#include <QStandardPaths>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("Quillbay"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    qb::Log::installDefaultSinks(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                                 QStringLiteral("/logs"));
    qb::AppFonts::registerAll();

    qb::WindowChromeController chrome;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay"));
    if (!QApplication::arguments().contains(QStringLiteral("--no-window-host")))
        new qb::NativeWindowHost(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new qb::ChromeFrame(chrome));
    window.resize(1100, 720);
    window.show();
    // The title line's centre: half the comfortable tap zone plus 8.
    qb::spawnDetached(chrome.attach(qb::tapZone(qb::AppDensity::comfortable) / 2 + 8),
                      QStringLiteral("window chrome attach"));
    return QApplication::exec();
}
