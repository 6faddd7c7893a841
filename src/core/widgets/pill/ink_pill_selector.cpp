/*
 * Runs a row of slots with a pill that follows the pointer. Mouse and touch events become _down,
 * _move, _up or _cancel, which drive the host; the host answers through _onFrame and _onTarget.
 * _config.selected is the owner's choice, _active the target highlighted now and _committed the
 * last one settled on, and they may differ during a press. resizeEvent keeps _spans, the map
 * between x and targets, and build turns the current state into the painter, the animations and
 * the slot widgets.
 */
#include "core/widgets/pill/ink_pill_selector.h"

#include "core/app/theme/app_palette.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/pill/ink_pill_track.h"
#include "core/widgets/reaction/reaction_feedback.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "morph/skin/morph_pane_channel.h"
#include "morph/widgets/morph_pill_host.h"
#include "toolkit/overflow_layer.h"
#include "toolkit/paint_clipped.h"
#include "toolkit/timed_animation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>

namespace qb {

namespace {

using Geometry = InkPillGeometry;

// How far a fully lifted `free` pill reaches beyond the selector's box.
constexpr int kPillOverflow = 10;
// At full press a channel piece as wide as the selector grows by this much.
constexpr double kSwellGrowth = 16;

} // namespace

InkPillSelector::InkPillSelector(Config config, QWidget* parent)
    : QWidget(parent), _config(std::move(config)),
      _host(new MorphPillHost([this](double x) { return _hitCenter(x); }, [this](double x) { return _snapCenter(x); },
                              [this](double x, bool byCarry) { _onTarget(x, byCarry); }, this)),
      _active(_config.selected), _committed(_config.selected),
      _drag(this, Qt::Horizontal, {.mouse = mouseSlop, .touch = touchSlop}), _washAnimation(new TimedAnimation(this)),
      _fade(new TimedAnimation(this)),
      _overflow(new OverflowLayer(
          this,
          [this](QPainter& painter) {
              // Only what lies beyond the box: the box itself paints the rest under its slots.
              if (!_config.track && !_painter.paintsBeyond(size()))
                  return;
              const QRect box = rect();
              // The clip is a 10 px frame with the box cut out: a 100 by 40 box gives 120 by 60
              // minus the middle. If the two layers overlapped, a half-faded pill would be blended
              // twice there.
              painter.setClipRegion(
                  QRegion(box.adjusted(-kPillOverflow, -kPillOverflow, kPillOverflow, kPillOverflow)).subtracted(box));
              paintPillWithin(painter);
          })),
      _liftMode(this, &PillLiftScope::modeChanged, [this](PillLiftScope&) { build(); }),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { build(); })
{
    // Without this attribute Qt would deliver touches as synthesised mouse events, and routeTouch
    // would not see them.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::PointingHandCursor);
    _overflow->setMargins(QMargins(kPillOverflow, kPillOverflow, kPillOverflow, kPillOverflow));
    connect(_host, &MorphPillHost::changed, this, &InkPillSelector::_onFrame);
    for (QVariantAnimation* animation : {_washAnimation, _fade}) {
        animation->setDuration(int(fadeDuration.count()));
        animation->setEasingCurve(QEasingCurve::OutCubic);
    }
    connect(_washAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _shownWash = value.value<QColor>();
        repaintPill();
    });
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _opacity = value.toDouble();
        repaintPill();
    });
    build();
}

InkPillSelector::~InkPillSelector()
{
    // The host's callbacks reach into this object; none may run while it goes.
    _host->disconnect(this);
    // Deleted here because child objects otherwise go in the QObject base destructor, after the
    // members that the callbacks use.
    delete _host;
}

InkPillLift InkPillSelector::effectiveLift() const
{
    // A scope mode other than byPlace overrides the configured lift, except for a detached pill,
    // which keeps its own.
    const PillLiftMode mode = PillLiftScope::modeOf(this);
    if (mode == PillLiftMode::byPlace || _config.lift == InkPillLift::detached)
        return _config.lift;
    return mode == PillLiftMode::free ? InkPillLift::free : InkPillLift::contained;
}

InkPillSlotBox* InkPillSelector::slotBox(int slot) const
{
    return slot >= 0 && slot < _slotBoxes.size() ? _slotBoxes[slot] : nullptr;
}

QSize InkPillSelector::sizeHint() const
{
    QSize widest;
    for (InkPillSlotBox* box : _slotBoxes)
        widest = widest.expandedTo(box->sizeHint());
    const int slots = int(_slotBoxes.size());
    // Uses the widest slot for all of them and leaves weights aside: three slots, the widest 60,
    // with gap 4 ask for 180 + 8 = 188.
    return QSize(widest.width() * slots + qCeil(_config.gap * std::max(slots - 1, 0)), widest.height());
}

int InkPillSelector::targetCount() const
{
    return Geometry::_targetCount(_config.slots);
}

int InkPillSelector::restTarget() const
{
    // With nothing active the pill rests where the last selection was, so it fades out in place.
    // The inner max keeps the bounds in order when there are no targets, and the result is then 0.
    return std::clamp(_active.value_or(_lastSelected), 0, std::max(targetCount() - 1, 0));
}

double InkPillSelector::_hitCenter(double x) const
{
    return Geometry::_centerOf(_spans, Geometry::_targetAt(_spans, _config.gap, x));
}

double InkPillSelector::_snapCenter(double x) const
{
    return Geometry::_centerOf(_spans, Geometry::_nearestTarget(_spans, x));
}

void InkPillSelector::setConfig(Config config)
{
    const Config old = std::exchange(_config, std::move(config));
    const bool geometry = old.slots != _config.slots || old.gap != _config.gap;
    // The painter's closures read _spans and _config.ink through this object, so the counter is
    // what tells shouldRepaint that they now give other answers.
    if (old.slots != _config.slots || old.gap != _config.gap || bool(old.ink) != bool(_config.ink))
        ++_functions;
    if (geometry && _extent > 0) {
        // The widget's size has not changed, so Qt would send no resize event. The spans must be
        // new before the selection below looks up a centre in them.
        QResizeEvent again(size(), size());
        resizeEvent(&again);
    }
    if (old.selected != _config.selected) {
        _active = _config.selected;
        if (_config.selected) {
            _lastSelected = *_config.selected;
            // After a release _onTarget has already committed the target, so an owner that echoes
            // it back does not start a second settle. While a press is on, the pill belongs to the
            // pointer and is left alone.
            if (_config.selected != _committed && targetCount() > 0 && !_host->pressed()) {
                _committed = _config.selected;
                _host->settleTo(Geometry::_centerOf(_spans, *_committed));
            }
        }
    }
    // slotsFixed lets the existing slot widgets stay across configs; a different number of slots
    // forces a rebuild all the same.
    if (!_config.slotsFixed || _slotBoxes.size() != _config.slots.size())
        _slotsStale = true;
    build();
}

void InkPillSelector::resetConfig(Config config)
{
    _fade->stop();
    _washAnimation->stop();
    // Clearing these two makes build take its first-time branches, which set opacity and wash at
    // once instead of animating from the old config.
    _visible.reset();
    _washTarget.reset();
    setConfig(std::move(config));
    _active = _config.selected;
    _committed = _config.selected;
    // Comes after setConfig so that it overrides any settle started there: the pill appears at its
    // place without travelling.
    if (!_spans.isEmpty() && !_host->pressed())
        _host->jumpTo(Geometry::_centerOf(_spans, restTarget()));
    repaintPill();
}

void InkPillSelector::resizeEvent(QResizeEvent*)
{
    _extent = width();
    const QList<Geometry::Span> spans =
        Geometry::_spansOf(_config.slots, Geometry::_slotWidths(_config.slots, _extent, _config.gap), _config.gap);
    const bool changed = spans != _spans;
    _spans = spans;
    // A change of height alone leaves the spans equal and the pill untouched. During a press the
    // host keeps following the pointer; a pill still lifted glides to its new centre, and one at
    // rest moves there directly.
    if (changed && !_host->pressed() && !_spans.isEmpty()) {
        const double centre = Geometry::_centerOf(_spans, restTarget());
        if (_host->lifted())
            _host->settleTo(centre);
        else
            _host->jumpTo(centre);
    }
    placeSlots();
    repaintPill();
}

QColor InkPillSelector::resolvedWash() const
{
    if (_config.wash)
        return *_config.wash;
    const ThemeScope* theme = _theme.get();
    return theme ? theme->theme()->colorScheme.primary : ColorScheme::light().primary;
}

void InkPillSelector::animateWash(const QColor& target)
{
    // build calls this on every pass without an ink, so an unchanged target must return here or a
    // running animation would keep restarting. The first colour is taken over directly.
    if (_washTarget == target)
        return;
    if (!_washTarget) {
        _shownWash = target;
    } else {
        _washAnimation->stop();
        // Starts from the colour on screen, so a change in the middle of an animation does not
        // jump.
        _washAnimation->setStartValue(_shownWash);
        _washAnimation->setEndValue(target);
        _washAnimation->start();
    }
    _washTarget = target;
}

void InkPillSelector::build()
{
    if (_config.selected)
        _lastSelected = *_config.selected;
    const bool visible = _config.selected.has_value() || _host->pressed();
    const QColor wash = resolvedWash();
    if (!_config.ink)
        animateWash(AppPalette::wash(wash, _config.accent.value_or(QColor(Qt::transparent))));

    // A track paints at full opacity and decides itself what to show. Otherwise the first build
    // sets the opacity directly, and later flips fade from the present value: a fade-in
    // interrupted at 0.4 goes back from 0.4.
    if (_config.track) {
        _fade->stop();
        _opacity = 1;
    } else if (!_visible) {
        _opacity = visible ? 1 : 0;
    } else if (*_visible != visible) {
        _fade->stop();
        _fade->setStartValue(_opacity);
        _fade->setEndValue(visible ? 1.0 : 0.0);
        _fade->start();
    }
    _visible = visible;

    InkPillPainter next{
        .feedback = _config.feedback,
        .wash = wash,
        .host = _host,
        .ink = [this](double x) { return _config.ink ? Geometry::_inkAt(_spans, _config.ink, x) : _shownWash; },
        .lift = effectiveLift(),
        .visible = visible,
        .restWidthAt = [this](double x) { return Geometry::_restWidthAt(_spans, x); },
        .track = _config.track,
        .inset = _config.inset,
        .functions = _functions,
    };
    const bool repaint = !_painter.host || next.shouldRepaint(_painter);
    // Connections are made again only when one of their sources changes. The old ones are cut
    // first, since a source that stayed would otherwise trigger two repaints per change.
    if (!_painter.host || next.track != _painter.track || next.feedback != _painter.feedback) {
        for (const QMetaObject::Connection& connection : std::as_const(_repaints))
            disconnect(connection);
        _repaints = next.listen(this, [this] { repaintPill(); });
    }
    _painter = std::move(next);
    if (repaint)
        repaintPill();
    rebuildSlots();
    // Needed even when rebuildSlots returns early, because the selected slot or the tab stop can
    // change while the active slot stays the same.
    applySlotStates();
}

// Has three outcomes: nothing when the slots are current and the active slot is the same, a
// restyle of the existing contents through slotActivator, or a full rebuild of boxes and
// separators.
void InkPillSelector::rebuildSlots()
{
    const int activeSlot =
        _active ? Geometry::_slotOfTarget(_config.slots, std::clamp(*_active, 0, targetCount() - 1)) : -1;
    if (!_slotsStale && activeSlot == _builtActiveSlot)
        return;
    // Separators follow the active slot too: with them everything is built again.
    const bool restyle = !_slotsStale && _config.slotActivator && !_config.separatorBuilder;
    _slotsStale = false;
    _builtActiveSlot = activeSlot;
    if (restyle) {
        for (int i = 0; i < int(_slotBoxes.size()); ++i)
            _config.slotActivator(_slotBoxes[i]->content(), i == activeSlot);
        return;
    }
    // Keyboard focus stays with the slot it was on, shown as it was.
    const std::optional<int> focused = focusedSlot();
    // Read before the exchange below, because the focused index refers to the old boxes.
    const bool outlined = focused && _slotBoxes[*focused]->showsFocusOutline();
    const QList<InkPillSlotBox*> oldBoxes = std::exchange(_slotBoxes, {});
    const QList<QWidget*> oldSeparators = std::exchange(_separators, {});
    const int slots = int(_config.slots.size());
    for (int i = 0; i < slots; ++i) {
        QWidget* content = _config.slotBuilder ? _config.slotBuilder(i, i == activeSlot, std::nullopt) : new QWidget;
        // Pressing a slot box reports the first target of its slot: after a slot with one target,
        // a slot with three reports target 1.
        const int first = Geometry::_firstTargetOf(_config.slots, i);
        auto* box = new InkPillSlotBox(
            content,
            [self = QPointer(this), first] {
                if (self && self->_config.onChanged)
                    self->_config.onChanged(first);
            },
            this);
        if (!_config.announceSlots)
            hideFromAccessibility(box);
        _slotBoxes.append(box);
        if (_config.separatorBuilder && i < slots - 1) {
            QWidget* separator = _config.separatorBuilder(i, activeSlot == i || activeSlot == i + 1);
            separator->setParent(this);
            separator->setAttribute(Qt::WA_TransparentForMouseEvents);
            _separators.append(separator);
        }
    }
    placeSlots();
    // Children added to a widget that is already visible stay hidden until shown, and they are
    // placed first so that they do not appear at a default position.
    for (QWidget* box : std::as_const(_slotBoxes))
        box->show();
    for (QWidget* separator : std::as_const(_separators))
        separator->show();
    applySlotStates();
    // build applies the slot states again after this, which moves the tab stop to the refocused
    // slot.
    if (focused && *focused < slots)
        _slotBoxes[*focused]->setFocus(outlined ? Qt::TabFocusReason : Qt::OtherFocusReason);
    // Deleted later: an accessible press may be running inside the old box.
    const auto retire = [](QWidget* old) {
        old->hide();
        old->deleteLater();
    };
    // Retired after the focus has moved, because Qt passes the focus on by itself when a focused
    // widget is hidden.
    std::for_each(oldBoxes.begin(), oldBoxes.end(), retire);
    std::for_each(oldSeparators.begin(), oldSeparators.end(), retire);
    updateGeometry();
}

std::optional<int> InkPillSelector::focusedSlot() const
{
    for (int i = 0; i < int(_slotBoxes.size()); ++i) {
        if (_slotBoxes[i]->hasFocus())
            return i;
    }
    return std::nullopt;
}

void InkPillSelector::applySlotStates()
{
    const std::optional<int> selectedSlot =
        _config.selected && targetCount() > 0
            ? std::optional(Geometry::_slotOfTarget(_config.slots, std::clamp(*_config.selected, 0, targetCount() - 1)))
            : std::nullopt;
    // One stop in the tab order: the focused slot, else the one the pill rests on; arrows move between them.
    const int stop =
        focusedSlot().value_or(targetCount() > 0 ? Geometry::_slotOfTarget(_config.slots, restTarget()) : 0);
    for (int i = 0; i < int(_slotBoxes.size()); ++i) {
        InkPillSlotBox* box = _slotBoxes[i];
        // An empty selectedSlot compares unequal to every index, so without a selection no box is
        // marked.
        box->setSelected(i == selectedSlot);
        box->setFocusPolicy(!box->isButton() ? Qt::NoFocus : i == stop ? Qt::TabFocus : Qt::ClickFocus);
    }
}

bool InkPillSelector::moveFocus(int step)
{
    const std::optional<int> focused = focusedSlot();
    if (!focused)
        return false;
    // At either end the clamp returns the same slot: the focus stays, but the key still counts as
    // handled because a slot had it.
    const int next = std::clamp(*focused + step, 0, int(_slotBoxes.size()) - 1);
    if (next != *focused && _slotBoxes[next]->isButton()) {
        // The keyboard moved it: the outline shows.
        _slotBoxes[next]->setFocus(Qt::TabFocusReason);
        applySlotStates();
    }
    return true;
}

void InkPillSelector::placeSlots()
{
    const QList<double> widths = Geometry::_slotWidths(_config.slots, width(), _config.gap);
    double start = 0;
    for (qsizetype i = 0; i < _slotBoxes.size(); ++i) {
        const double end = start + widths[i];
        // Rounds the edges, not the widths, so errors do not add up: three equal slots across 100
        // px without a gap get edges 0, 33, 67, 100 and widths 33, 34, 33.
        _slotBoxes[i]->setGeometry(qRound(start), 0, qRound(end) - qRound(start), height());
        if (i < _separators.size())
            _separators[i]->setGeometry(qRound(end), 0, qRound(end + _config.gap) - qRound(end), height());
        start = end + _config.gap;
    }
}

void InkPillSelector::repaintPill()
{
    // The pill is painted on two surfaces, this widget and the overflow layer around it, and both
    // must follow.
    update();
    _overflow->update();
}

void InkPillSelector::paintPill(QPainter& painter) const
{
    if (_config.track) {
        InkPillTrackPainter{_config.track, _painter}.paint(painter, size());
        return;
    }
    if (_opacity <= 0)
        return;
    painter.setOpacity(_opacity);
    _painter.paint(painter, size());
}

void InkPillSelector::paintPillWithin(QPainter& painter) const
{
    if (!_config.within)
        return paintPill(painter);
    // A faded pill paints nothing: no layer to clip.
    if (!_config.track && _opacity <= 0)
        return;
    paintClipped(painter, _config.within(this), [this](QPainter& layer) { paintPill(layer); });
}

void InkPillSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPillWithin(painter);
}

bool InkPillSelector::event(QEvent* event)
{
    switch (event->type()) {
    // A fast second click on a slot is a second press, not a gesture of its own.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press counts only while the left button is the sole one down; other presses are
        // consumed without effect.
        if (mouse->button() == Qt::LeftButton && mouse->buttons() == Qt::LeftButton)
            _down(PointerKey::of(*mouse), mouse->position(), mouse->globalPosition());
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        _move(PointerKey::of(*mouse), mouse->position(), mouse->globalPosition());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            _up(PointerKey::of(*mouse));
        return true;
    }
    case QEvent::KeyPress: {
        // What the focused slot leaves: the arrows move between the slots.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Left || key == Qt::Key_Right) && moveFocus(key == Qt::Key_Left ? -1 : 1))
            return true;
        return QWidget::event(event);
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Returning true for TouchBegin is what makes Qt send the updates and the end of that
        // touch here.
        return routeTouch(event);
    case QEvent::EnabledChange:
        // Disabled content offers no press, so slots built meanwhile took their boxes for the buttons:
        // which one Tab stops at is known again only now.
        applySlotStates();
        return QWidget::event(event);
    default:
        return QWidget::event(event);
    }
}

bool InkPillSelector::routeTouch(QEvent* event)
{
    auto* touch = static_cast<QTouchEvent*>(event);
    if (event->type() == QEvent::TouchCancel) {
        // The cancel may name no point: it ends whatever the touch screen was doing here.
        _drag.cancel();
        if (_pointer && _pointer->device == touch->pointingDevice())
            _cancel(*_pointer);
        return true;
    }
    for (const QEventPoint& point : touch->points()) {
        const Pointer pointer{touch->pointingDevice(), point.id()};
        // The global position maps exactly, whoever delivered the touch.
        const QPointF global = point.globalPosition();
        const QPointF at = mapFromGlobal(global);
        switch (point.state()) {
        case QEventPoint::Pressed:
            _down(pointer, at, global);
            break;
        case QEventPoint::Updated:
            _move(pointer, at, global);
            break;
        case QEventPoint::Released:
            _up(pointer);
            break;
        default:
            break;
        }
    }
    event->accept();
    return true;
}

void InkPillSelector::_down(Pointer pointer, QPointF at, QPointF global)
{
    // The recogniser is asked last, so a second finger is turned away before it can disturb the
    // drag in progress.
    if (_pointer || targetCount() == 0 || !_drag.down(pointer, global))
        return;
    _pointer = pointer;
    const int target = Geometry::_targetAt(_spans, _config.gap, at.x());
    // With nothing selected the pill shows under the finger instead of sliding in.
    if (!_config.selected && !_host->lifted())
        _host->jumpTo(Geometry::_centerOf(_spans, target));
    // Taken from the pill's position, not the pointer's, because _onFrame compares it with where
    // the pill is.
    _dragTarget = Geometry::_nearestTarget(_spans, _host->position());
    _host->down(at.x());
    _setActive(target);
    // Called even if _setActive has just built: when the target was already active it returns
    // early, yet the press itself can make the pill visible.
    build();
}

void InkPillSelector::_move(Pointer pointer, QPointF at, QPointF global)
{
    switch (_drag.move(pointer, global)) {
    case DragRecogniser::Step::pending:
    case DragRecogniser::Step::started:
    case DragRecogniser::Step::moved:
        // The host follows from the first movement, even before the drag recogniser has decided.
        _host->move(at.x());
        return;
    case DragRecogniser::Step::gaveUp:
        // The scroll view around takes it over (by touch or pen; a mouse press just ends here).
        _pointer.reset();
        _host->cancel();
        build();
        return;
    case DragRecogniser::Step::ignored:
    case DragRecogniser::Step::forwarded:
        return;
    }
}

void InkPillSelector::_up(Pointer pointer)
{
    _drag.up(pointer);
    if (!_pointer || pointer != *_pointer)
        return;
    _pointer.reset();
    // The flag is up only during this call, so _onTarget can tell a target chosen by release from
    // one reported at another time, which puts the highlight back on the selection.
    _releasing = true;
    _host->up();
    _releasing = false;
    build();
}

void InkPillSelector::_cancel(Pointer pointer)
{
    _drag.up(pointer);
    if (!_pointer || pointer != *_pointer)
        return;
    _pointer.reset();
    _host->cancel();
    build();
}

void InkPillSelector::_onTarget(double x, bool byCarry)
{
    const int target = Geometry::_nearestTarget(_spans, x);
    if (!_releasing) {
        _setActive(_config.selected);
        return;
    }
    _setActive(target);
    // Set before onChanged, since the owner may call setConfig from inside it and the pill must
    // not be settled a second time.
    _committed = target;
    // With byCarry set, ending on the selected target stays silent; without it, onChanged is
    // called even for the target already selected.
    if (!(byCarry && _config.selected == target) && _config.onChanged)
        _config.onChanged(target);
}

void InkPillSelector::_setActive(std::optional<int> target)
{
    // Stops repeated onActive calls for the same target. The build comes before the callback, so
    // the owner is told once the slots already show it.
    if (target == _active)
        return;
    _active = target;
    build();
    if (_config.onActive)
        _config.onActive(target);
}

void InkPillSelector::_onFrame()
{
    // Before the first layout there are no spans to look up and no width to scale by.
    if (_extent == 0)
        return;
    if (_config.track)
        _config.track->didMovePill(_host->pressed(), _host->position());
    if (_config.channel) {
        // Spreads a fixed growth over the width: at swell 1 a selector 200 wide gives 16 / 200 =
        // 0.08, a scale of 1.08. The divisor is at least 1.
        const double k = kSwellGrowth * _host->swell() / std::max(_extent, 1.0);
        _config.channel->update(1 + k, 1 + k, QPointF(_host->chromeShift(_extent), 0));
    }
    if (_host->dragging()) {
        const int target = Geometry::_nearestTarget(_spans, _host->position());
        // Frames come far more often than crossings, so comparing with _dragTarget gives one
        // haptic click per target entered.
        if (target != _dragTarget) {
            if (_config.haptics)
                spawnDetached(HapticFeedbackHelper::selectionClick(), QStringLiteral("ink pill selector"));
            _dragTarget = target;
            _setActive(target);
        }
    }
}

} // namespace qb
