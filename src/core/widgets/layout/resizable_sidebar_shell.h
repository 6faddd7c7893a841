#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/widgets/layout/delayed_preference_write.h"
#include "toolkit/timed_animation.h"
#include "toolkit/view_padding_scope.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace qb {

class ContentAreaScope;
class FillHost;
class PreferencesStore;

// The wide layout's frame: the sidebar at the left edge and the content beside it. The sidebar slides in
// and out when `showSidebar` changes; dragging its edge resizes it between a text mode (140 to 320 px,
// 220 by default) and a 56 px icon rail, snapping with hysteresis; the mode and width are remembered,
// and a double click on the edge resets them. The content lies under a ContentAreaScope whose width is
// the one the content keeps once the sidebar is at rest, so it does not change while the sidebar slides.
class ResizableSidebarShell : public QWidget {
    Q_OBJECT
public:
    enum class Mode { text, icon };

    static constexpr qreal railWidth = 56;
    static constexpr qreal minTextWidth = 140;
    static constexpr qreal maxTextWidth = 320;
    static constexpr qreal defaultTextWidth = 220;
    // Past the stops by this much, a drag snaps to the other mode.
    static constexpr qreal snapDistance = 50;
    static constexpr int stripWidth = 12;
    static constexpr int snapMs = 200;
    static constexpr const char* modeKey = "bottom_bar_sidebar_mode_v1";
    static constexpr const char* widthKey = "bottom_bar_sidebar_width_px_v2";

    // Where the parts lie now, in the window's logical pixels.
    struct Placement {
        qreal maxSidebar = 0;
        qreal current = 0; // the sidebar's width, mid-slide too
        qreal resting = 0; // where the mode puts it at rest
        qreal panel = 0;   // the width the entries are laid out at
        qreal slot = 0;    // the part shown, over the left inset too
        qreal restingSlot = 0;
    };

    ResizableSidebarShell(bool showSidebar, QWidget* sidebar, QWidget* content, QWidget* parent = nullptr);
    ~ResizableSidebarShell() override;

    bool showSidebar() const { return _showSidebar; }
    void setShowSidebar(bool showSidebar);

    Mode mode() const { return _mode; }
    qreal textWidth() const { return _textWidth; }
    const Placement& placement() const { return _placement; }
    bool isDragging() const { return _drag.has_value(); }

    // The sidebar's edge: drag it, double click it.
    QWidget* divider() const;
    // The box that shows the sidebar (clipping it) and the one the content fills.
    QWidget* sidebarSlot() const { return _slot; }
    QWidget* contentArea() const;
    ContentAreaScope& contentScope() const { return *_area; }

    // The double click on the edge: back to text mode at 220, forgetting the stored mode and width.
    void resetLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Divider;
    class Panel;
    struct Drag {
        qreal startX;
        qreal startWidth;
        qreal lastX;
    };

    // The gestures on the edge, as the divider reports them (pointer x in global coordinates).
    void dragStart(qreal x);
    void dragUpdate(qreal x);
    void dragEnd();
    void dragCancel();
    // One step of the keyboard or of assistive technology; with `leaveStops`, a step held at a stop
    // goes on by the snap distance.
    void resizeBy(qreal delta, bool leaveStops);

    void ensureLoaded();
    void relayout();
    qreal restingWidth(Mode mode) const;
    qreal widthAt(bool visible) const;
    void runSnap(qreal from, qreal to);
    void snapTo(Mode mode);
    void snapDone();
    void scheduleWrite();
    void showResizeCursor();
    void removeResizeCursor();

    bool _showSidebar;
    Mode _mode = Mode::text;
    qreal _textWidth = defaultTextWidth;
    bool _loaded = false;
    std::shared_ptr<PreferencesStore> _preferences;
    TimedAnimation _snap;
    std::optional<std::pair<qreal, qreal>> _snapRange;
    std::optional<Drag> _drag;
    QPointer<QWidget> _cursorEntry;
    DelayedPreferenceWrite _write;
    Placement _placement;

    QWidget* _slot;
    Panel* _panel;
    FillHost* _rail;
    FillHost* _content;
    ViewPaddingScope* _railPadding;
    ViewPaddingScope* _contentPadding;
    ContentAreaScope* _area;
    Divider* _divider;
    ScopeLink<ViewPaddingScope> _padding;
    ScopeLink<WindowChromeScope> _chrome;
};

} // namespace qb
