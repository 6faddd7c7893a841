#pragma once

#include "core/app/frame/frame_scopes.h"
#include "core/app/theme/app_density.h"
#include "core/app/window/window_chrome_controller.h"
#include "core/utils/process_service.h"
#include "platform/channels/channel_registry.h"
#include "support/fake_time.h"
#include "support/platform/fake_motion_settings.h"
#include "support/scripted_channel_host.h"
#include "toolkit/brightness.h"
#include "toolkit/focus_root.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>

namespace qb {

class AppDensityScope;
class AppLocalizationsScope;
class MemoryPreferences;
class OverlayHost;
class PillLiftController;
class ThemeScope;
class TrackLensController;
class TrackLensScope;
class ViewPaddingScope;
class WindowChromeScope;
struct WindowZone;

// A shown top-level window with the scopes the application gives every view: the theme and the English
// texts above the frame, the frame's own scopes as the application frame makes them (the density, no
// view padding, the window chrome over a scripted native end and absent until a zone is shown, the
// kit's theme, toasts, tooltips, the morph root and the pill-lift mode), the overlay layer and the
// track lens; motion is not reduced until the test says so, and time stands still until the test moves
// it. Tab moves through the window's one order, as under the application frame. One line sets a widget
// test up:
//   TestHost host; auto* view = host.place(new CaptionView);
class TestHost : public FocusRoot {
    Q_OBJECT
public:
    explicit TestHost(QSize size = QSize(1000, 600), AppDensity density = AppDensity::comfortable,
                      Brightness brightness = Brightness::light);
    ~TestHost() override;

    // Puts the view under test below the overlay layer, filling the host as it resizes, and shows the host.
    template <class W> W* place(W* view)
    {
        placeView(view);
        return view;
    }
    // Another scope over the whole host, made with the host as its host widget.
    template <class S, class... Args> S* install(Args&&... args) { return new S(this, std::forward<Args>(args)...); }
    // The host reports `zone`: the chrome over the host's width is published with the controller, and
    // the top padding takes the caption band while the chrome is present, as the application frame does.
    void showZone(const WindowZone& zone);

    FakeTime& time() { return _time; }
    FakeMotionSettings& motion() { return _motion; }
    ThemeScope& theme() const { return *_theme; }
    AppDensityScope& density() const { return _frame.density(); }
    AppLocalizationsScope& localizations() const { return *_localizations; }
    ViewPaddingScope& padding() const { return _frame.media(); }
    WindowChromeScope& chrome() const { return _frame.chrome(); }
    WindowChromeController& windowChrome() { return _windowChrome; }
    // What the application sent to the window's native end.
    ScriptedChannelHost& nativeWindow() { return _nativeWindow; }
    OverlayHost& overlays() const { return *_overlays; }
    TrackLensScope& trackLens() const { return *_trackLens; }
    MemoryPreferences& preferences() const { return *_preferences; }
    PillLiftController& pillLift() const { return *_pillLift; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeView(QWidget* view);
    void publishChrome();

    FakeTime _time;
    FakeMotionSettings _motion;
    ServiceOverride<MotionSettings> _motionOverride{_motion};
    ChannelRegistry _registry;
    ScriptedChannelHost _nativeWindow;
    WindowChromeController _windowChrome;
    std::shared_ptr<MemoryPreferences> _preferences;
    std::shared_ptr<TrackLensController> _lens;
    std::shared_ptr<PillLiftController> _pillLift;
    ThemeScope* _theme;
    AppLocalizationsScope* _localizations;
    FrameScopes _frame;
    TrackLensScope* _trackLens;
    OverlayHost* _overlays;
    QPointer<QWidget> _view;
};

} // namespace qb
