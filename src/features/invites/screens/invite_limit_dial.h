#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_theme_link.h"
#include "desktop_kit/lucide_glyphs.h"
#include "toolkit/drag_recogniser.h"
#include "toolkit/scope.h"

#include <QList>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace qb {

struct ColorScheme;
class ContentEffect;
class KeyboardFocus;
class KitTextField;
class SpringSimulation;
class Ticker;
class TextFieldController;
class TimedAnimation;

// How many people may accept a new invite: a painted horizontal wheel of the no-limit position and the
// numbers 1 to 100, seen on a cylinder in perspective, that is dragged, flung, turned with the mouse wheel
// or tapped; a tap on the middle item (or Enter on the focused dial) turns it into a small number field,
// the two cross-fading. The arrow keys, Page Up and Down, Home and End turn it as the mouse wheel does,
// and assistive technology may set it. Every change of the chosen value is reported.
class InviteLimitDial : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    using Value = std::optional<int>; // none: no limit
    using OnChanged = std::function<void(Value)>;

    static constexpr int itemExtent = 48;
    static constexpr int count = 101;
    static constexpr double diameterRatio = 2.5;
    static constexpr double perspective = 0.003;
    static constexpr int edgeFadeWidth = 80;
    static constexpr int editorWidth = 128;
    static constexpr std::chrono::milliseconds tapDuration{200};
    static constexpr std::chrono::milliseconds settleDelay{80};
    static constexpr std::chrono::milliseconds switchDuration{150};
    // Page Up and Page Down turn the wheel by this many items.
    static constexpr int pageItems = 10;
    static constexpr char32_t noLimitGlyph = LucideGlyph::infinity;

    // None at index 0, then 1 to 100 at their own index.
    static const QList<Value>& values();

    // An item as the wheel draws it: its index, and what maps its box (centred on the origin) onto the dial.
    struct PlacedItem {
        int index = 0;
        QTransform transform;
        bool operator==(const PlacedItem&) const = default;
    };
    // The items a wheel of `size` standing at `offset` (px along it from the no-limit item) draws, as a
    // list wheel of this extent, diameter ratio and perspective does: those whose flat slot lies within
    // the wheel's length, each turned on the cylinder by an angle that grows evenly towards the ends.
    static QList<PlacedItem> placedItems(double offset, QSizeF size);

    InviteLimitDial(OnChanged onChanged, Value initial, QWidget* parent = nullptr);
    ~InviteLimitDial() override;

    Value value() const { return _value; }
    // The item standing in the middle.
    int item() const { return _item; }
    // Along the wheel, in items from the no-limit one: whole once the wheel stands.
    double position() const { return _offset / itemExtent; }
    bool isEditing() const { return _editing; }
    KitTextField* editor() const { return _editor; }
    // How many items the last paint drew.
    int paintedItems() const { return _painted; }

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Slider; }
    QString accessibleText() const override;
    bool accessiblePress() override;
    std::optional<KitAccessibleControl::Value> accessibleValue() const override;
    QString accessibleValueText() const override;
    void setAccessibleValue(double value) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOffset(double offset);
    void _onItemChanged(int index);
    void _onSlotTap(double x, double width);
    void _onItemTap(int index);
    void _wheelScroll(double delta);
    void _settleWheel();
    void _commit(const QString& text);
    void setEditing(bool editing);
    // The wheel and the field cross-fade as `_switch` runs from 0 to 1 towards the side now shown.
    void fade();
    // 0 as the switch starts, 1 once it is over.
    double switchProgress() const;
    double wheelOpacity() const;
    // Stops any motion where it stands.
    void hold();
    // Lets the wheel come to rest on an item from `velocity` (px/s along the wheel).
    void settle(double velocity);
    void onTick(std::chrono::milliseconds elapsed);
    void paintWheel(QPainter& painter, double opacity, const ColorScheme& scheme);
    void paintItem(QPainter& painter, const PlacedItem& item, const QColor& color);
    void _edgeFade(QPainter& painter, bool left, const QColor& ground) const;
    void restartSettleTimer();
    void trackVelocity(double offset);

    static QCoro::Task<> waitToSettle(QPointer<InviteLimitDial> dial, quint64 generation, std::stop_token stop);

    OnChanged _onChanged;
    Value _value;
    double _offset = 0; // along the wheel, in px from the no-limit item
    int _item = 0;
    bool _editing = false;
    bool _animating = false;
    bool _wheelDriven = false;
    bool _dragging = false; // a drag moves the wheel: a pointer's or the mouse wheel's
    int _painted = 0;

    DragRecogniser _drag;
    double _dragStartOffset = 0;
    struct Sample {
        double offset;
        qint64 micros;
    };
    QList<Sample> _samples;
    TimedAnimation* _tap;
    TimedAnimation* _switch;
    ContentEffect* _editorFade;
    KeyboardFocus* _focus;
    KitThemeLink _kitTheme{this};
    Ticker* _ticker;
    std::unique_ptr<SpringSimulation> _spring;
    double _springTarget = 0;
    quint64 _settleGeneration = 0;
    std::stop_source _settleStop;

    TextFieldController* _input;
    KitTextField* _editor;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
