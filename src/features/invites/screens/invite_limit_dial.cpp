/*
 * Runs the dial from a single number, the wheel's offset in px, and gets the chosen item by
 * rounding it. Drags, wheel notches, keys, the tap animation and the settling spring move it
 * through setOffset, which reports a change once another item is nearest. hold stops the running
 * motion before a new source takes over, and settle brings the wheel to rest on an item. Tapping
 * the middle item swaps the wheel for the number field, and _commit brings the typed number back
 * to the wheel.
 */
#include "features/invites/screens/invite_limit_dial.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/color_scheme.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"
#include "features/invites/invites_texts.h"
#include "toolkit/content_effect.h"
#include "toolkit/spring_description.h"
#include "toolkit/spring_simulation.h"
#include "toolkit/ticker.h"
#include "toolkit/timed_animation.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace qb {

namespace {

using namespace std::chrono_literals;

// 100 steps of 48 px make 4800: offsets run from the middle of the first item to the middle of the
// last.
constexpr double kMaxOffset = double(InviteLimitDial::count - 1) * InviteLimitDial::itemExtent;
constexpr double kMouseSlop = 4;
constexpr double kTouchSlop = 18;
// A wheel notch (120 eighths of a degree) moves the wheel by one item.
constexpr double kNotchPixels = InviteLimitDial::itemExtent;
// How far a fling carries before the wheel snaps, per px/s of release speed.
constexpr double kFlingCarry = 0.3;
// Velocity is read from the moves of the last this many microseconds.
constexpr qint64 kVelocityWindow = 100'000;
constexpr QSizeF kCentreMark{24, 2};
constexpr double kCentreMarkGap = 2; // above the bottom edge
constexpr qreal kGlyphSize = 20;
constexpr qreal kFocusRadius = 12;

// Rounds to the nearest item: 71 px is still item 1, 72 px is item 2. The clamp keeps the result a
// valid index into values().
int itemAt(double offset)
{
    return std::clamp(int(std::lround(offset / InviteLimitDial::itemExtent)), 0, InviteLimitDial::count - 1);
}

} // namespace

// Built on the first call and shared by every dial. _commit depends on each number being its own
// index when it turns a number straight into an offset.
const QList<InviteLimitDial::Value>& InviteLimitDial::values()
{
    static const QList<Value> all = [] {
        QList<Value> built{std::nullopt};
        for (int n = 1; n < count; ++n)
            built.append(n);
        return built;
    }();
    return all;
}

InviteLimitDial::InviteLimitDial(OnChanged onChanged, Value initial, QWidget* parent)
    : QWidget(parent), _onChanged(std::move(onChanged)), _value(initial),
      _drag(this, Qt::Horizontal, {.mouse = kMouseSlop, .touch = kTouchSlop}), _tap(new TimedAnimation(this)),
      _switch(new TimedAnimation(this)), _editorFade(new ContentEffect),
      _focus(new KeyboardFocus(this, [this] { update(); })), _ticker(new Ticker(this)),
      _input(new TextFieldController({}, this)), _editor(new KitTextField(_input, KitTextField::Size::small, this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          _editor->setHint(InvitesTexts::limitHint(scope.localizations().language()));
      })
{
    // The initial value has to be one of values(), as indexOf gives -1 for anything else. Item and
    // offset are set directly, not through setOffset, so the starting value is not reported.
    _item = int(values().indexOf(initial));
    _offset = double(_item) * itemExtent;
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    _tap->setDuration(int(tapDuration.count()));
    _tap->setEasingCurve(QEasingCurve::OutCubic);
    connect(_tap, &QVariantAnimation::valueChanged, this, [this](const QVariant& at) {
        // A new end value recalculates the value of a stopped animation too: only a running one moves.
        if (_tap->state() == QAbstractAnimation::Running)
            setOffset(at.toDouble());
    });
    connect(_tap, &QAbstractAnimation::finished, this, [this] { _animating = false; });
    connect(_ticker, &Ticker::tick, this, &InviteLimitDial::onTick);
    _switch->setDuration(int(switchDuration.count()));
    _switch->setStartValue(0.0);
    _switch->setEndValue(1.0);
    connect(_switch, &QVariantAnimation::valueChanged, this, &InviteLimitDial::fade);
    // Once the animation has stopped, switchProgress gives 1, so this last call sets the final
    // opacities and hides a field that is on its way out.
    connect(_switch, &QAbstractAnimation::finished, this, &InviteLimitDial::fade);

    _editor->setInputKind(KitTextField::InputKind::digits, 3);
    _editor->setTextAlignment(Qt::AlignCenter);
    _editor->setAutoFocus(true);
    _editor->setGraphicsEffect(_editorFade);
    _editor->hide();
    // The filter sits on the inner line edit, because that is where Enter and the loss of focus
    // arrive.
    _editor->editor()->installEventFilter(this);
}

InviteLimitDial::~InviteLimitDial()
{
    // A wait that wakes during destruction is turned back by this request, since the QPointer is
    // cleared only later, by the base class destructor.
    _settleStop.request_stop();
}

QSize InviteLimitDial::sizeHint() const
{
    return {editorWidth * 3, itemExtent};
}

QString InviteLimitDial::accessibleText() const
{
    return InvitesTexts::howManyPeople(AppLocalizationsScope::languageAt(this));
}

bool InviteLimitDial::accessiblePress()
{
    // Passing the item already in the middle opens the number field instead of turning the wheel.
    _onItemTap(_item);
    return true;
}

std::optional<KitAccessibleControl::Value> InviteLimitDial::accessibleValue() const
{
    return KitAccessibleControl::Value{double(_item), 0, double(count - 1), 1};
}

void InviteLimitDial::setAccessibleValue(double value)
{
    if (_editing)
        return;
    hold();
    // The value is an index, with 0 for no limit. It is rounded and then clamped, so 250 lands on
    // item 100.
    setOffset(std::clamp(double(std::lround(value)), 0.0, double(count - 1)) * itemExtent);
}

QString InviteLimitDial::accessibleValueText() const
{
    if (!_value)
        return InvitesTexts::noLimit(AppLocalizationsScope::languageAt(this));
    const AppLocalizationsScope* scope = maybeScopeOf<AppLocalizationsScope>(this);
    return scope ? scope->localizations().inviteLimitUses(*_value)
                 : lookupAppLocalizations(QLocale(QLocale::English)).inviteLimitUses(*_value);
}

// Moves within one item's slot only repaint. A jump over many items, say from 1 to 50, reports the
// last one alone, because the items between are never looked at.
void InviteLimitDial::setOffset(double offset)
{
    _offset = std::clamp(offset, 0.0, kMaxOffset);
    update();
    const int now = itemAt(_offset);
    if (now != _item)
        _onItemChanged(now);
}

void InviteLimitDial::_onItemChanged(int index)
{
    _item = index;
    // A tap animation may run past many items and stays silent; drags, flings and notches tick at
    // each change.
    if (!_animating)
        spawnDetached(HapticFeedbackHelper::selectionClick(), QStringLiteral("dial tick"));
    // The value is stored before anyone is told, so a callback that reads the dial back finds the
    // new state.
    _value = values()[index];
    announceValue(this, index);
    if (_onChanged)
        _onChanged(_value);
}

// Counts flat slots from the middle and ignores the curve of the cylinder. On a dial 400 px wide a
// tap at x = 300 gives 100 / 48, rounded to 2 steps, so from item 5 it goes to item 7.
void InviteLimitDial::_onSlotTap(double x, double width)
{
    const int step = int(std::lround((x - width / 2) / itemExtent));
    _onItemTap(std::clamp(_item + step, 0, count - 1));
}

void InviteLimitDial::_onItemTap(int index)
{
    if (_editing)
        return;
    if (index != _item) {
        // hold clears _animating, so the flag must be set after it. The animation then starts at
        // the current offset, which may lie between two items.
        hold();
        _animating = true;
        _tap->setStartValue(_offset);
        _tap->setEndValue(double(index) * itemExtent);
        _tap->start();
        return;
    }
    // No limit opens an empty field. A number is selected as a whole, so typing replaces it.
    _input->setText(_value ? QString::number(*_value) : QString());
    _input->setSelection(0, int(_input->text().size()));
    setEditing(true);
}

void InviteLimitDial::setEditing(bool editing)
{
    // Set before anything else, because the opacities, the event filter and _commit all read it.
    _editing = editing;
    // A field on its way out takes no pointer; it hides once faded.
    _editor->setAttribute(Qt::WA_TransparentForMouseEvents, !editing);
    if (editing) {
        _editor->setGeometry((width() - editorWidth) / 2, 0, editorWidth, height());
        _editor->show();
        _input->requestFocus();
    } else if (_editor->editor()->hasFocus()) {
        // Taking the focus back sends the field a FocusOut. _editing is already false by then, so
        // the filter does not commit a second time.
        setFocus(Qt::OtherFocusReason);
    }
    // Each switch runs its full length from 0, even when it interrupts the one before.
    _switch->stop();
    _switch->start();
    fade();
}

double InviteLimitDial::switchProgress() const
{
    // Also 1 before the first switch, which makes the wheel fully opaque on a new dial.
    return _switch->state() == QAbstractAnimation::Running ? _switch->currentValue().toDouble() : 1;
}

// Mirrors the field's opacity in fade, so that the two add up to 1. Halfway into editing the wheel
// is at 0.125 and the field at 0.875.
double InviteLimitDial::wheelOpacity() const
{
    const double t = switchProgress();
    // The side coming in eases out, the one going eases in.
    return _editing ? QEasingCurve(QEasingCurve::InCubic).valueForProgress(1 - t)
                    : QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

void InviteLimitDial::fade()
{
    const double t = switchProgress();
    _editorFade->setOpacity(_editing ? QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t)
                                     : QEasingCurve(QEasingCurve::InCubic).valueForProgress(1 - t));
    if (!_editing && t >= 1)
        _editor->hide();
    update();
}

void InviteLimitDial::_commit(const QString& text)
{
    // Enter and the loss of focus can both lead here for one edit; only the first gets through.
    if (!_editing)
        return;
    setEditing(false);
    bool parsed = false;
    const int number = text.trimmed().toInt(&parsed);
    // Empty or unreadable text closes the field and keeps the value chosen before.
    if (!parsed)
        return;
    // 0 becomes 1 and 250 becomes 100, so typing cannot select no limit.
    const int target = std::clamp(number, 1, count - 1);
    // The wheel comes back first; it jumps once it stands again, after the next frame.
    QTimer::singleShot(0, this, [this, target] {
        hold();
        setOffset(double(target) * itemExtent);
    });
}

// The flag is cleared by hand because an animation stopped before its end does not emit finished.
// With the spring gone, onTick ignores a tick that still arrives.
void InviteLimitDial::hold()
{
    _tap->stop();
    _animating = false;
    _ticker->stop();
    _spring.reset();
}

void InviteLimitDial::settle(double velocity)
{
    // The spring aims at the item nearest to where the fling would carry. From offset 100 at 400
    // px/s that is 220, nearest to item 5, so the target is 240.
    const double carried = std::clamp(_offset + velocity * kFlingCarry, 0.0, kMaxOffset);
    _springTarget = double(itemAt(carried)) * itemExtent;
    // Already as good as at rest on the item: it is set exactly, with no spring to run.
    if (std::abs(_springTarget - _offset) < 0.5 && std::abs(velocity) < 1) {
        setOffset(_springTarget);
        return;
    }
    // The spring takes over the release speed, so the wheel does not jerk when let go, and a
    // damping ratio of 1 keeps it from swinging to and fro around the item.
    _spring = std::make_unique<SpringSimulation>(SpringDescription::withDampingRatio(1, 200, 1), _offset, _springTarget,
                                                 velocity, Tolerance{.distance = 0.5, .velocity = 5});
    _ticker->start();
}

void InviteLimitDial::onTick(std::chrono::milliseconds elapsed)
{
    if (!_spring)
        return;
    // In seconds, to match velocities in px/s.
    const double t = std::chrono::duration<double>(elapsed).count();
    if (_spring->isDone(t)) {
        _ticker->stop();
        _spring.reset();
        // The spring counts as done a little short of its target, so the exact offset is set to
        // leave position() whole.
        setOffset(_springTarget);
        return;
    }
    setOffset(_spring->x(t));
}

void InviteLimitDial::trackVelocity(double offset)
{
    const qint64 now = Clock::current().elapsed();
    _samples.append({offset, now});
    // Two samples stay even when they are older than the window, since a speed needs two points.
    while (_samples.size() > 2 && now - _samples.first().micros > kVelocityWindow)
        _samples.removeFirst();
}

void InviteLimitDial::mousePressEvent(QMouseEvent* event)
{
    if (_editing || event->button() != Qt::LeftButton)
        return;
    // A press catches a moving wheel where it is, before it is known whether a tap or a drag
    // follows.
    hold();
    _drag.down(PointerKey::of(*event), event->globalPosition());
}

void InviteLimitDial::mouseMoveEvent(QMouseEvent* event)
{
    if (_editing)
        return;
    switch (_drag.move(PointerKey::of(*event), event->globalPosition())) {
    case DragRecogniser::Step::started:
        // A pointer drag takes over from the mouse wheel: the pending settle is called off, and
        // the cleared flag makes _settleWheel ignore one that still gets through.
        _settleStop.request_stop();
        _wheelDriven = false;
        _dragging = true;
        _dragStartOffset = _offset;
        _samples.clear();
        [[fallthrough]];
    case DragRecogniser::Step::moved: {
        // A drag to the left brings larger numbers to the middle.
        const double along = event->globalPosition().x() - _drag.start().x();
        // Measured from where the drag began, not added up move by move. From offset 480, a
        // pointer 96 px to the left gives 576, which is item 12.
        setOffset(_dragStartOffset - along);
        // The clamped offset is recorded, so pulling on past either end adds no speed.
        trackVelocity(_offset);
        return;
    }
    default:
        return;
    }
}

void InviteLimitDial::mouseReleaseEvent(QMouseEvent* event)
{
    const bool dragged = _drag.isDragging();
    if (!_drag.up(PointerKey::of(*event)) || _editing)
        return;
    if (!dragged) {
        // The press held the wheel wherever it was; letting go lets it come to rest on an item, which a
        // tap on another item then takes over.
        settle(0);
        _onSlotTap(event->position().x(), width());
        return;
    }
    _dragging = false;
    double velocity = 0;
    // From 100 to 148 px in 60,000 microseconds gives 800 px/s. With fewer than two samples, or no
    // time between them, the speed stays 0 and nothing is divided by zero.
    if (_samples.size() >= 2 && _samples.last().micros > _samples.first().micros)
        velocity = (_samples.last().offset - _samples.first().offset) * 1e6 /
                   double(_samples.last().micros - _samples.first().micros);
    settle(velocity);
}

void InviteLimitDial::wheelEvent(QWheelEvent* event)
{
    // Claimed, so no scroll view around turns with it.
    event->accept();
    const bool trackpad =
        event->phase() != Qt::NoScrollPhase || event->pointingDevice()->type() == QInputDevice::DeviceType::TouchPad;
    // Trackpad and purely sideways scrolling has been accepted but turns nothing, and neither does
    // any scrolling while the field is open.
    if (trackpad || _editing || event->angleDelta().y() == 0)
        return;
    // Scrolling down (a negative angle) brings larger numbers to the middle.
    _wheelScroll(-double(event->angleDelta().y()) / 120 * kNotchPixels);
}

// Serves both notches and keys. The first step of a run stops other motion and the following ones
// add to it. During a pointer drag the step still counts but starts no timer, as the release
// settles the wheel.
void InviteLimitDial::_wheelScroll(double delta)
{
    if (!_dragging) {
        hold();
        _wheelDriven = true;
        _dragging = true;
    }
    setOffset(_offset + delta);
    if (_wheelDriven)
        restartSettleTimer();
}

void InviteLimitDial::restartSettleTimer()
{
    _settleStop.request_stop();
    // A stop source that was asked to stop stays that way, so each wait needs a new one.
    _settleStop = std::stop_source();
    spawnDetached(waitToSettle(this, ++_settleGeneration, _settleStop.get_token()), QStringLiteral("dial settle"));
}

QCoro::Task<> InviteLimitDial::waitToSettle(QPointer<InviteLimitDial> dial, quint64 generation, std::stop_token stop)
{
    co_await Sleeper::current().sleep(settleDelay, stop);
    // The pointer is tested first because the dial may be gone after the sleep. The generation
    // lets only the latest wait through, so the wheel settles once, after the last step of a run.
    if (!dial || stop.stop_requested() || generation != dial->_settleGeneration)
        co_return;
    dial->_settleWheel();
}

void InviteLimitDial::_settleWheel()
{
    if (!_wheelDriven || !_dragging)
        return;
    // Clearing both flags makes the next notch or key start a new run.
    _dragging = false;
    _wheelDriven = false;
    settle(0);
}

void InviteLimitDial::keyPressEvent(QKeyEvent* event)
{
    // Keys the field leaves unused can travel up to the dial; they must not turn the hidden wheel.
    if (_editing) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Keys turn the wheel as the mouse wheel does: larger numbers to the right and down.
    const double here = double(_item) * itemExtent;
    std::optional<double> to;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        to = here - itemExtent;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        to = here + itemExtent;
        break;
    case Qt::Key_PageUp:
        to = here - pageItems * itemExtent;
        break;
    case Qt::Key_PageDown:
        to = here + pageItems * itemExtent;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = kMaxOffset;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A key held down counts once.
        if (!event->isAutoRepeat())
            _onItemTap(_item);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The goal is reckoned from the middle item, the step from the actual offset. At 250 px, in
    // item 5, Right aims at 288 and moves 38 px, so keys land exactly on an item even when they
    // interrupt a motion.
    _wheelScroll(std::clamp(*to, 0.0, kMaxOffset) - _offset);
}

bool InviteLimitDial::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _editor->editor() || !_editing)
        return QWidget::eventFilter(watched, event);
    // Enter is taken here: the field would commit and then pass the key on to the dial, which opens it again.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            _commit(_input->text());
            return true;
        }
    }
    // Leaving the field commits what it holds.
    if (event->type() == QEvent::FocusOut)
        _commit(_input->text());
    // The FocusOut is passed on, since the line edit has to handle it as well.
    return QWidget::eventFilter(watched, event);
}

void InviteLimitDial::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // setEditing places the field only as it opens, so a resize has to centre it again.
    if (_editing)
        _editor->setGeometry((width() - editorWidth) / 2, 0, editorWidth, height());
}

void InviteLimitDial::paintEvent(QPaintEvent*)
{
    // Reset before the early return, so paintedItems() gives 0 whenever the wheel is not drawn.
    _painted = 0;
    ThemeScope* theme = _theme.get();
    const double opacity = wheelOpacity();
    if (!theme)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (opacity > 0)
        paintWheel(painter, opacity, theme->theme()->colorScheme);
    // Over the edge fades, which would hide its sides.
    const KitTheme* kit = _kitTheme.theme();
    if (kit && _focus->visible() && !_editing)
        FocusOutline::paint(painter, rect(), RoundedBorder{RoundedBorder::Kind::roundedRectangle, kFocusRadius, {}},
                            *kit);
}

QList<InviteLimitDial::PlacedItem> InviteLimitDial::placedItems(double offset, QSizeF size)
{
    const double length = size.width();
    // At a width of 400 the radius is 500 and the end angle asin(0.4), about 0.41 rad; 500 * 0.4
    // is 200, just half the width.
    const double radius = length * diameterRatio / 2;
    // The turn grows evenly from the middle and reaches, at the wheel's ends, the angle at which the
    // cylinder's edge meets them.
    const double endAngle = std::asin(1 / diameterRatio);
    // The items whose flat slot lies within the wheel's length; those beyond are not drawn.
    const double reach = (length + itemExtent) / 2;
    // The range is rounded outwards and the test in the loop drops the surplus. At offset 480 and
    // width 400 the reach is 224, the range is 5 to 15, and items 6 to 14 remain.
    const int first = std::max(0, int(std::floor((offset - reach) / itemExtent)));
    const int last = std::min(count - 1, int(std::ceil((offset + reach) / itemExtent)));
    const QTransform middle = QTransform::fromTranslate(length / 2, size.height() / 2);
    QList<PlacedItem> placed;
    for (int index = first; index <= last; ++index) {
        const double distance = index * itemExtent - offset;
        if (std::abs(distance) >= reach)
            continue;
        // With the same width, an item 96 px from the middle turns by 0.48 of the end angle, about
        // 0.198 rad. It is moved 98.1 px sideways, and the perspective divides that by 1.029,
        // leaving about 95.3 px.
        const double angle = distance / (length / 2) * endAngle;
        const double s = std::sin(angle);
        const double c = std::cos(angle);
        // The item turned on a cylinder of `radius` and seen from the front with the wheel's perspective.
        const QTransform onWheel(c, 0, perspective * s, 0, 1, 0, radius * s, 0, 1 + perspective * radius * (1 - c));
        // Qt applies the left factor first: the item is turned around the origin and then moved to
        // the dial's middle.
        placed.append({.index = index, .transform = onWheel * middle});
    }
    return placed;
}

void InviteLimitDial::paintWheel(QPainter& painter, double opacity, const ColorScheme& scheme)
{
    painter.save();
    painter.setOpacity(opacity);
    for (const PlacedItem& item : placedItems(_offset, size()))
        paintItem(painter, item, scheme.onSurface);

    // The fades cover the numbers with this colour, so it has to match what lies behind the dial
    // for them to seem to vanish. The mark is drawn afterwards and stays unfaded.
    const QColor ground = scheme.surfaceContainer.value_or(scheme.surface);
    _edgeFade(painter, true, ground);
    _edgeFade(painter, false, ground);

    const QRectF mark(QPointF((width() - kCentreMark.width()) / 2, height() - kCentreMarkGap - kCentreMark.height()),
                      kCentreMark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.primary);
    painter.drawRoundedRect(mark, kCentreMark.height() / 2, kCentreMark.height() / 2);
    painter.restore();
}

void InviteLimitDial::paintItem(QPainter& painter, const PlacedItem& item, const QColor& color)
{
    ++_painted;
    painter.save();
    // Combined with the painter's present transform instead of replacing it; the box is centred on
    // the origin because the item's transform expects that.
    painter.setTransform(item.transform, true);
    const QRectF box(-itemExtent / 2.0, -itemExtent / 2.0, itemExtent, itemExtent);
    const Value value = values()[item.index];
    if (!value) {
        KitIcon::paint(painter, QPointF(0, 0), noLimitGlyph, kGlyphSize, color);
    } else {
        const TextStyle style = AppThemeContext::textTheme(this).titleLarge;
        painter.setFont(style.font());
        painter.setPen(style.color.value_or(color));
        painter.drawText(box, Qt::AlignCenter, QString::number(*value));
    }
    painter.restore();
}

void InviteLimitDial::_edgeFade(QPainter& painter, bool left, const QColor& ground) const
{
    const QRectF band(left ? 0 : width() - edgeFadeWidth, 0, edgeFadeWidth, height());
    // Runs from the outer edge inwards on both sides, so the cover is full at the edge, half at 40
    // px and gone at 80.
    QLinearGradient fade(left ? band.topLeft() : band.topRight(), left ? band.topRight() : band.topLeft());
    QColor clear = ground;
    clear.setAlpha(0);
    fade.setColorAt(0, ground);
    fade.setColorAt(1, clear);
    painter.fillRect(band, fade);
}

} // namespace qb
