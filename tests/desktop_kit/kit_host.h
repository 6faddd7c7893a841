#pragma once

#include "desktop_kit/kit_theme_scope.h"
#include "support/fake_time.h"
#include "support/ui/window_input.h"
#include "toolkit/focus_root.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace qb {

// A shown window under a kit theme scope with the application's kit theme of one brightness, the
// application's fonts, and time that moves only when the test says so. Pointer and key input go in
// through the window, as the platform delivers them.
class OverlayHost;
class Toaster;
class TooltipGroup;

// ... with the frame-level kit scopes: an overlay layer, a toaster and a tooltip group. Tab moves through the
// window's one order, as under the application frame.
class KitHost : public FocusRoot {
public:
    explicit KitHost(Brightness brightness = Brightness::light, QSize size = QSize(480, 360));
    // The widgets go first, while the time they may still wait on is there.
    ~KitHost() override;

    static std::shared_ptr<const KitTheme> kitTheme(Brightness brightness);
    const KitTheme& theme() const { return *_scope->theme(); }
    KitThemeScope& scope() const { return *_scope; }
    FakeTime& time() { return _time; }
    OverlayHost& overlay() const { return *_overlay; }
    Toaster& toaster() const { return *_toaster; }

    // Puts `widget` at `at` with its size hint (or `size`), shown and laid out.
    template <class W> W* place(W* widget, QPoint at = QPoint(20, 20), QSize size = {})
    {
        placeWidget(widget, at, size);
        return widget;
    }

    void press(QWidget* target, QPoint at = {});
    void release(QWidget* target, QPoint at = {});
    void click(QWidget* target, QPoint at = {});
    // Moves the real pointer onto the centre of `target` and leaves it there, as a person resting the mouse:
    // enter and leave come from the platform, not from the test.
    static void rest(QWidget* target);
    static void enter(QWidget* target);
    static void leave(QWidget* target);
    static void key(QWidget* target, int key);
    // The colour painted at `at` in `widget`, over the window's background.
    QColor probe(QWidget* widget, QPoint at);

private:
    void placeWidget(QWidget* widget, QPoint at, QSize size);
    FakeTime _time;
    WindowInput _input{this};
    KitThemeScope* _scope;
    OverlayHost* _overlay;
    Toaster* _toaster;
    TooltipGroup* _tooltips;
};

// Colours equal channel by channel within `tolerance` (what blending rounds away).
::testing::AssertionResult colorsNear(const QColor& actual, const QColor& expected, int tolerance = 1);

} // namespace qb
