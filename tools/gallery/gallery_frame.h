#pragma once

#include "core/app/theme/app_density.h"
#include "core/app/window/window_chrome_controller.h"
#include "core/app/window/window_zone.h"
#include "platform/channels/channel_registry.h"
#include "toolkit/brightness.h"

#include <QLocale>
#include <QString>
#include <memory>

class QWidget;

namespace qb {

class WindowChromeScope;
struct Dependencies;

// What the application's frame gives a whole window, for the pages that show one: the theme, density
// and kit theme, the texts of `language`, the track lens, the caption band's top padding, a window chrome reporting
// `zone`, and `dependencies`, or when none are given dependencies whose preferences live in the file `preferences`.
class GalleryFrame {
public:
    GalleryFrame(QWidget* window, Brightness brightness, AppDensity density, const WindowZone& zone, int width,
                 const QString& preferences, QLocale::Language language = QLocale::English,
                 std::shared_ptr<const Dependencies> dependencies = {});

    WindowChromeController& chrome() { return _chrome; }
    // The chrome over the window's width now; the window calls it when it resizes.
    void followWidth();

private:
    QWidget* _window;
    WindowZone _zone;
    ChannelRegistry _registry;
    ChannelRegistry _containerRegistry;
    WindowChromeController _chrome;
    WindowChromeScope* _scope;
};

} // namespace qb
