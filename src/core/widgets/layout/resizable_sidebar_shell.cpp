#include "core/widgets/layout/resizable_sidebar_shell.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/layout/fill_host.h"
#include "core/widgets/layout/window_metrics.h"
#include "core/widgets/states/easing.h"
#include "core/widgets/widget_texts.h"
#include "core/widgets/window/window_drag_region.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_texts.h"
#include "desktop_kit/kit_theme_link.h"
#include "platform/display_features.h"
#include "platform/preferences_store.h"
#include "toolkit/filled_shape.h"
#include "toolkit/overlay_host.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <limits>

namespace qb {

namespace {

// The content keeps at least this much beside the sidebar; beside a hinge, the sidebar leaves this much
// of the left screen free.
constexpr qreal kContentMinimum = 320;
constexpr qreal kHingeKeep = 280;
// A precise pointer starts dragging the edge after this much movement.
constexpr qreal kEdgeDragSlop = 2;

} // namespace

// The 12 px strip on the sidebar's edge with its 1 px line: horizontal drags resize the sidebar, a double
// click resets it. Hiding it or the window going inactive mid-drag cancels the drag. Announced as a
// separator whose value is the sidebar's width; focused, the arrow keys resize it and Enter or Space
// resets it, as the accessible press does.
class ResizableSidebarShell::Divider : public QWidget, public KitAccessibleControl {
public:
    explicit Divider(ResizableSidebarShell* shell)
        : QWidget(shell), _shell(shell), _focus(new KeyboardFocus(this, [this] { update(); })),
          _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
    {
        setCursor(Qt::SplitHCursor);
        setFocusPolicy(Qt::StrongFocus);
        describe();
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Separator; }
    QString accessibleText() const override
    {
        return WidgetTexts::sidebarEdge(AppLocalizationsScope::languageAt(this));
    }
    bool accessiblePress() override
    {
        _shell->resetLayout();
        return true;
    }
    std::optional<Value> accessibleValue() const override
    {
        const Placement& p = _shell->placement();
        return Value{double(qRound(p.current)), railWidth, double(qRound(p.maxSidebar)), keyStep};
    }
    void setAccessibleValue(double value) override { _shell->resizeBy(value - _shell->placement().current, false); }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LocaleChange)
            describe();
        QWidget::changeEvent(event);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (const ThemeScope* theme = _theme.get()) {
            QPainter painter(this);
            // Centred: as much empty strip on either side of the line.
            painter.setRenderHint(QPainter::Antialiasing);
            // Translucent in the dark theme, and as tall as the window.
            fillBand(painter, QRectF((stripWidth - 1) / 2.0, 0, 1, height()),
                     theme->theme()->colorScheme.outlineVariant);
            if (const KitTheme* kit = _kitTheme.theme(); kit && _focus->visible())
                FocusOutline::paint(painter, rect(), RoundedBorder{RoundedBorder::Kind::roundedRectangle, 2, {}}, *kit);
        }
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            _shell->resizeBy(event->key() == Qt::Key_Left ? -keyStep : keyStep, true);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!event->isAutoRepeat())
                _shell->resetLayout();
            return;
        default:
            QWidget::keyPressEvent(event);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        _pressX = event->button() == Qt::LeftButton ? std::optional(event->globalPosition().x()) : std::nullopt;
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const qreal x = event->globalPosition().x();
        // The drag counts from where the button went down, so the edge stays under the pointer.
        if (!_shell->isDragging() && _pressX && std::abs(x - *_pressX) > kEdgeDragSlop)
            _shell->dragStart(*_pressX);
        if (_shell->isDragging())
            _shell->dragUpdate(x);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        _pressX.reset();
        if (_shell->isDragging())
            _shell->dragEnd();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            _shell->resetLayout();
    }
    void hideEvent(QHideEvent*) override { cancel(); }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowDeactivate)
            cancel();
        return QWidget::event(event);
    }

private:
    static constexpr double keyStep = 10;

    void describe() { setAccessibleDescription(KitTexts::dragToResize(KitTexts::languageAt(this))); }
    void cancel()
    {
        _pressX.reset();
        if (_shell->isDragging())
            _shell->dragCancel();
    }

    ResizableSidebarShell* _shell;
    std::optional<qreal> _pressX;
    KeyboardFocus* _focus;
    ScopeLink<ThemeScope> _theme;
    KitThemeLink _kitTheme{this};
};

// The sidebar's fixed-width panel, in the lowest surface container colour, holding the drag strip and the
// rail inset. The slot clips it, so the entries do not reflow while the sidebar slides.
class ResizableSidebarShell::Panel : public QWidget {
public:
    explicit Panel(QWidget* parent)
        : QWidget(parent), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
    {
        // Every pixel in its colour: the shell's ground beneath is not painted again.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (const ThemeScope* theme = _theme.get()) {
            const ColorScheme& scheme = theme->theme()->colorScheme;
            QPainter(this).fillRect(rect(), scheme.surfaceContainerLowest.value_or(scheme.surface));
        }
    }

private:
    ScopeLink<ThemeScope> _theme;
};

ResizableSidebarShell::ResizableSidebarShell(bool showSidebar, QWidget* sidebar, QWidget* content, QWidget* parent)
    : QWidget(parent), _showSidebar(showSidebar), _slot(new QWidget(this)), _panel(new Panel(_slot)), _rail(nullptr),
      _content(new FillHost(content, this)), _divider(nullptr),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { relayout(); }),
      _chrome(this, &WindowChromeScope::changed, [this](WindowChromeScope&) { relayout(); })
{
    new WindowDragRegion(_panel);
    _rail = new FillHost(sidebar, _panel);
    _railPadding = new ViewPaddingScope(_rail, {});
    _contentPadding = new ViewPaddingScope(_content, {});
    _area = new ContentAreaScope(_content, {});
    _divider = new Divider(this);
    _snap.setDuration(snapMs);
    _snap.setStartValue(0.0);
    _snap.setEndValue(1.0);
    connect(&_snap, &QVariantAnimation::valueChanged, this, [this] { relayout(); });
    connect(&_snap, &QAbstractAnimation::finished, this, &ResizableSidebarShell::snapDone);
    connect(&DisplayFeatures::current(), &DisplayFeatures::featuresChanged, this, [this] { relayout(); });
}

ResizableSidebarShell::~ResizableSidebarShell()
{
    removeResizeCursor();
}

QWidget* ResizableSidebarShell::divider() const
{
    return _divider;
}

QWidget* ResizableSidebarShell::contentArea() const
{
    return _content;
}

void ResizableSidebarShell::resizeEvent(QResizeEvent*)
{
    relayout();
}

void ResizableSidebarShell::ensureLoaded()
{
    if (_loaded)
        return;
    _loaded = true;
    _preferences = DependencyInherited::of(this).localStorage();
    _mode = _preferences->getString(QString::fromLatin1(modeKey)) == QLatin1String("icon") ? Mode::icon : Mode::text;
    if (const std::optional<double> stored = _preferences->getDouble(QString::fromLatin1(widthKey)))
        _textWidth = std::clamp(*stored, minTextWidth, maxTextWidth);
}

qreal ResizableSidebarShell::restingWidth(Mode mode) const
{
    return mode == Mode::icon ? railWidth : _textWidth;
}

qreal ResizableSidebarShell::widthAt(bool visible) const
{
    if (_snap.state() == QAbstractAnimation::Running && _snapRange) {
        const auto [from, to] = *_snapRange;
        return from + (to - from) * easeOutCubic(_snap.currentValue().toReal());
    }
    return visible ? restingWidth(_mode) : 0;
}

void ResizableSidebarShell::relayout()
{
    ensureLoaded();
    const WindowMetrics window = WindowMetrics::of(this);
    const qreal w = window.width;
    const qreal l = window.left;
    const qreal r = window.right;
    const qreal h = height();
    const std::optional<QRectF> hinge = verticalDisplayHinge();

    Placement& p = _placement;
    const qreal room = hinge ? hinge->left() - l - kHingeKeep : std::numeric_limits<qreal>::infinity();
    p.maxSidebar = std::clamp(std::min(w - l - r - kContentMinimum, room), railWidth, maxTextWidth);
    p.current = std::clamp(widthAt(_showSidebar), 0.0, p.maxSidebar);
    p.resting = std::clamp(restingWidth(_mode), railWidth, p.maxSidebar);
    p.panel = std::max(p.current, p.resting);
    p.slot = p.current == 0 ? 0 : p.current + std::clamp(p.current / p.resting, 0.0, 1.0) * l;
    p.restingSlot = _showSidebar ? p.resting + l : 0;

    // The sidebar: the slot clips a panel as wide as the resting sidebar plus the left inset.
    _slot->setGeometry(QRectF(0, 0, p.slot, h).toRect());
    _panel->setGeometry(QRectF(0, 0, p.panel + l, h).toRect());
    WindowChromeScope::slice(_panel, 0, p.slot);
    const QMarginsF padding = ViewPaddingScope::of(this);
    const WindowChrome chrome = WindowChromeScope::of(this);
    const WindowChrome sidebarChrome = chrome.present ? chrome.slice(0, p.slot) : chrome;
    // Caption buttons over the sidebar push its entries below the whole band, else below the title line.
    const qreal top = sidebarChrome.leading > 0 || sidebarChrome.trailing > 0
                          ? padding.top()
                          : std::max(chrome.present ? padding.top() - captionBand : padding.top(), 0.0);
    _rail->setGeometry(QRectF(l, top + 8, p.panel, std::max(h - top - 16, 0.0)).toRect());
    _railPadding->setPadding(QMarginsF(0, 0, padding.right(), padding.bottom()));

    // The content beside it, clear of the insets the sidebar does not cover.
    const qreal left = p.slot + std::max(l - p.slot, 0.0);
    _content->setGeometry(QRectF(left, 0, std::max(w - left - r, 0.0), h).toRect());
    WindowChromeScope::slice(_content, p.slot, w);
    _contentPadding->setPadding(QMarginsF(0, padding.top(), 0, padding.bottom()));
    const qreal restingLeft = p.restingSlot + std::max(l - p.restingSlot, 0.0);
    std::optional<QRectF> contentHinge;
    if (hinge && hinge->left() > restingLeft && hinge->right() < w - r)
        contentHinge = hinge->translated(-restingLeft, 0);
    _area->set({.width = w - restingLeft - r, .desktop = _showSidebar, .hinge = contentHinge});

    const int dividerTop = chrome.present ? int(captionBand) : 0;
    _divider->setGeometry(QRectF(p.slot - stripWidth / 2.0, dividerTop, stripWidth, h - dividerTop).toRect());
    _divider->setVisible(_showSidebar);
    _divider->raise();
}

void ResizableSidebarShell::setShowSidebar(bool showSidebar)
{
    if (showSidebar == _showSidebar)
        return;
    // A slide under way goes on from where it is.
    const qreal from = widthAt(_showSidebar);
    _showSidebar = showSidebar;
    runSnap(from, showSidebar ? restingWidth(_mode) : 0);
}

void ResizableSidebarShell::runSnap(qreal from, qreal to)
{
    _snap.stop();
    _snapRange = std::pair(from, to);
    _snap.start();
    relayout();
}

void ResizableSidebarShell::snapTo(Mode mode)
{
    const qreal from = widthAt(_showSidebar);
    _mode = mode;
    runSnap(from, restingWidth(mode));
    scheduleWrite();
}

void ResizableSidebarShell::snapDone()
{
    _snapRange.reset();
    // A drag still under way goes on from the snapped width, without a jump.
    if (_drag) {
        _drag->startX = _drag->lastX;
        _drag->startWidth = restingWidth(_mode);
    }
    relayout();
}

void ResizableSidebarShell::dragStart(qreal x)
{
    _drag = Drag{x, widthAt(_showSidebar), x};
    if (_snap.state() == QAbstractAnimation::Running) {
        _snap.stop();
        _snapRange.reset();
    }
    showResizeCursor();
    relayout();
}

void ResizableSidebarShell::dragUpdate(qreal x)
{
    if (!_drag)
        return;
    _drag->lastX = x;
    if (_snap.state() == QAbstractAnimation::Running)
        return;
    const qreal w = _drag->startWidth + (x - _drag->startX);
    if (_mode == Mode::icon) {
        if (w - railWidth >= snapDistance)
            snapTo(Mode::text);
        return;
    }
    if (minTextWidth - w >= snapDistance) {
        snapTo(Mode::icon);
        return;
    }
    const qreal next = std::clamp(w, minTextWidth, maxTextWidth);
    if (next == _textWidth)
        return;
    _textWidth = next;
    relayout();
}

void ResizableSidebarShell::dragEnd()
{
    if (!_drag)
        return;
    _drag.reset();
    removeResizeCursor();
    // A snap to the rail scheduled its own write.
    if (_mode == Mode::text)
        scheduleWrite();
}

void ResizableSidebarShell::resizeBy(qreal delta, bool leaveStops)
{
    // A whole drag by `delta` from where the sidebar rests, as a key press or assistive technology asks.
    if (_snap.state() == QAbstractAnimation::Running) {
        _snap.stop();
        snapDone();
    }
    const auto drag = [this](qreal by) {
        _drag = Drag{0, restingWidth(_mode), 0};
        dragUpdate(by);
    };
    const Mode mode = _mode;
    const qreal width = _textWidth;
    drag(delta);
    // Held at a stop, a key goes the snap distance, so the keyboard reaches the other mode as a drag does.
    if (leaveStops && _mode == mode && _textWidth == width)
        drag(delta < 0 ? -snapDistance : snapDistance);
    dragEnd();
}

void ResizableSidebarShell::dragCancel()
{
    _drag.reset();
    removeResizeCursor();
}

void ResizableSidebarShell::resetLayout()
{
    const bool running = _snap.state() == QAbstractAnimation::Running;
    if (_mode == Mode::text && _textWidth == defaultTextWidth && !running)
        return;
    const qreal from = widthAt(_showSidebar);
    _mode = Mode::text;
    _textWidth = defaultTextWidth;
    _write.cancel();
    DelayedPreferenceWrite::store(_preferences->remove(QString::fromLatin1(modeKey)));
    DelayedPreferenceWrite::store(_preferences->remove(QString::fromLatin1(widthKey)));
    runSnap(from, defaultTextWidth);
}

void ResizableSidebarShell::scheduleWrite()
{
    // What is written is what holds when the wait ends.
    _write.schedule([this] {
        DelayedPreferenceWrite::store(_preferences->setString(QString::fromLatin1(modeKey),
                                                              QLatin1String(_mode == Mode::icon ? "icon" : "text")));
        if (_mode == Mode::text)
            DelayedPreferenceWrite::store(_preferences->setDouble(QString::fromLatin1(widthKey), _textWidth));
    });
}

void ResizableSidebarShell::showResizeCursor()
{
    OverlayHost* overlay = OverlayHost::maybeOf(this);
    if (_cursorEntry || !overlay)
        return;
    // Covers everything for the length of the drag, so the cursor stays when the pointer leaves the strip.
    auto* entry = new QWidget;
    entry->setCursor(Qt::SplitHCursor);
    overlay->insert(entry, OverlayHost::Fit::cover);
    _cursorEntry = entry;
}

void ResizableSidebarShell::removeResizeCursor()
{
    if (!_cursorEntry)
        return;
    if (OverlayHost* overlay = OverlayHost::maybeOf(this))
        overlay->remove(_cursorEntry);
    _cursorEntry.clear();
}

} // namespace qb
