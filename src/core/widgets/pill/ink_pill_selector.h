#pragma once

#include "core/app/config/pill_lift_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/pill/ink_pill_geometry.h"
#include "core/widgets/pill/ink_pill_painter.h"
#include "toolkit/drag_recogniser.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace qb {

class InkPillSlotBox;
class InkPillTrack;
class MorphPieceChannel;
class MorphPillHost;
class OverflowLayer;
class ReactionFeedback;

// The segmented control: equal slots with one liquid pill that rests under the selected slot, springs to
// a pressed one, follows a drag and settles on release. It reports a pick through `onChanged` and never
// changes `selected` itself: the owner answers with a new configuration, or not.
class InkPillSelector : public QWidget {
    Q_OBJECT
public:
    using SlotBuilder = std::function<QWidget*(int slot, bool active, std::optional<int> activeSub)>;
    using SeparatorBuilder = std::function<QWidget*(int slot, bool nearActive)>;

    struct Config {
        QList<InkPillSlot> slots = {};
        std::optional<int> selected = {};
        std::function<void(int target)> onChanged = {};
        SlotBuilder slotBuilder = {};
        // Shows a built view as active or not, in place. Without it (or with separators) every slot's view
        // is built again when the active slot changes, as it does at each crossing of a drag.
        std::function<void(QWidget* view, bool active)> slotActivator = {};
        // The slot builder's views never change with the configuration (stand-ins of the owner's own
        // widgets): a new configuration keeps the built ones.
        bool slotsFixed = false;
        // The background the wash is blended over; required without `ink`.
        std::optional<QColor> accent = {};
        // The pill's tint; the scheme's primary when absent.
        std::optional<QColor> wash = {};
        // The colour of the pill over a slot; the pill blends between the slots it passes.
        std::function<QColor(int slot)> ink = {};
        SeparatorBuilder separatorBuilder = {};
        double gap = 0;
        double inset = 4;
        bool haptics = false;
        InkPillLift lift = InkPillLift::free;
        QPointer<MorphPieceChannel> channel = {};
        std::function<void(std::optional<int> target)> onActive = {};
        QPointer<InkPillTrack> track = {};
        QPointer<ReactionFeedback> feedback = {};
        // Off where the owner lays controls of its own over the slots that speak and take focus for them
        // (the reaction segments): the slot boxes then stay out of assistive technology and of focus.
        bool announceSlots = true;
        // Where the pill may show, in the selector's coordinates (the rounded panel it sits in, whose
        // ends a pill under an end slot would run over); anywhere when absent.
        std::function<QPainterPath(const QWidget* selector)> within = {};
    };

    static constexpr std::chrono::milliseconds fadeDuration{200};
    static constexpr double mouseSlop = 1;
    // Qt exposes no platform touch slop.
    static constexpr double touchSlop = 18;

    explicit InkPillSelector(Config config, QWidget* parent = nullptr);
    ~InkPillSelector() override;

    const Config& config() const { return _config; }
    // The owner's rebuild with a new configuration.
    void setConfig(Config config);
    // A configuration shown as a new selector would show it: the pill at rest where it belongs, no fade.
    void resetConfig(Config config);

    std::optional<int> active() const { return _active; }
    MorphPillHost& host() const { return *_host; }
    InkPillLift effectiveLift() const;
    const InkPillPainter& pillPainter() const { return _painter; }
    double pillOpacity() const { return _opacity; }
    // The built view of `slot`.
    InkPillSlotBox* slotBox(int slot) const;
    const QList<InkPillGeometry::Span>& spans() const { return _spans; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    using Pointer = PointerKey;

    // Positions local to the selector, and global ones for the drag recogniser.
    void _down(Pointer pointer, QPointF at, QPointF global);
    void _move(Pointer pointer, QPointF at, QPointF global);
    void _up(Pointer pointer);
    void _cancel(Pointer pointer);
    bool routeTouch(QEvent* event);
    bool moveFocus(int step);
    std::optional<int> focusedSlot() const;
    void applySlotStates();

    double _hitCenter(double x) const;
    double _snapCenter(double x) const;
    void _onTarget(double x, bool byCarry);
    void _setActive(std::optional<int> target);
    void _onFrame();

    int targetCount() const;
    int restTarget() const;
    void build();
    void rebuildSlots();
    void placeSlots();
    void paintPill(QPainter& painter) const;
    void paintPillWithin(QPainter& painter) const;
    void repaintPill();
    void animateWash(const QColor& target);
    QColor resolvedWash() const;

    Config _config;
    MorphPillHost* _host;
    std::optional<int> _active;
    std::optional<int> _committed;
    int _lastSelected = 0;
    int _dragTarget = 0;
    std::optional<Pointer> _pointer;
    // Inside a scroll view a drag locks to an axis past the slop; a vertical one is the scroll view's.
    DragRecogniser _drag;
    bool _releasing = false;
    QList<InkPillGeometry::Span> _spans;
    double _extent = 0;

    InkPillPainter _painter;
    quint64 _functions = 0;
    QList<QMetaObject::Connection> _repaints;
    QColor _shownWash;
    std::optional<QColor> _washTarget;
    QVariantAnimation* _washAnimation;
    double _opacity = 0;
    std::optional<bool> _visible;
    QVariantAnimation* _fade;
    bool _slotsStale = true;
    int _builtActiveSlot = -1;
    QList<InkPillSlotBox*> _slotBoxes;
    QList<QWidget*> _separators;
    OverflowLayer* _overflow;
    ScopeLink<PillLiftScope> _liftMode;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
