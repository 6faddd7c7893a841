#pragma once

#include "core/app/frame/frame_scopes.h"
#include "core/data/models/language.h"
#include "toolkit/focus_root.h"

#include <memory>

namespace qb {

class OverlayHost;
class PillLiftController;
class WindowButtonsLayer;
class WindowChromeController;

// What every page and overlay entry finds above it, built once around the root navigator under the
// application's theme scope: the density, the media information (the window's size, the caption band
// in the top padding while the chrome is present, the density's text scale), the window chrome, the
// kit's theme (derived once per application theme object), toasts, the tooltip group, the morph
// engine's root, the caption buttons over the navigator and the pill-lift mode, with the overlay layer
// above it all. It tells the window where the title line's centre is, and holds the window's Tab order.
class AppFrame : public FocusRoot {
    Q_OBJECT
public:
    // `parent` lies under a ThemeScope; the frame takes `child` over.
    AppFrame(QWidget* child, AppDensity density, std::shared_ptr<PillLiftController> pillLiftController,
             std::shared_ptr<WindowChromeController> windowChrome, QWidget* parent);

    void setDensity(AppDensity density);
    // The caption buttons' labels.
    void setLanguage(Language language);

    WindowButtonsLayer& buttons() const { return *_buttons; }
    OverlayHost& overlays() const { return *_overlays; }
    // How many kit themes the frame has derived.
    int kitDerivations() const { return _scopes.kitDerivations(); }

    // Half the density's tap zone plus 8: 32 comfortable, 28 compact.
    static double lineCenter(AppDensity density);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The chrome and the media information of the current zone and size.
    void publish();
    void placeLine();

    std::shared_ptr<WindowChromeController> _windowChrome;
    AppDensity _density;
    FrameScopes _scopes;
    WindowButtonsLayer* _buttons;
    OverlayHost* _overlays;
};

} // namespace qb
