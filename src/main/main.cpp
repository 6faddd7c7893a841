// Quillbay. Start-up runs its steps, then the window shows the application view.
//   quillbay [--config <file>] [--no-window-host] [<link>…]   (without the host: a plain window, no caption band)

#include "core/utils/logging/print_capture.h"
#include "main/launch/app_launch.h"
#include "main/launch/quillbay_application.h"
#include "platform/font_config_warm_up.h"
#include "platform/incoming_links.h"

int main(int argc, char** argv)
{
    qb::AppLaunch::prepareProcess();
    qb::PrintCapture capture;
    qb::FontConfigWarmUp fontConfig;
    qb::QuillbayApplication app(argc, argv);
    // The launch registers the application's fonts first thing.
    fontConfig.wait();
    qb::AppLaunch launch(QApplication::arguments(), qb::IncomingLinks::defaultServerName());
    launch.start();
    return QApplication::exec();
}
