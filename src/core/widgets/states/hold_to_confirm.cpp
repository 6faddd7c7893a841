#include "core/widgets/states/hold_to_confirm.h"

#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_theme_scope.h"
#include "toolkit/paint_clipped.h"
#include "toolkit/rounded_superellipse.h"
#include "toolkit/ticker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <array>

namespace qb {

namespace {

constexpr qreal kRadius = 16;
constexpr QMargins kPadding{16, 12, 16, 12};
constexpr std::array<double, 4> kThresholds{0.25, 0.5, 0.75, 0.9};

bool holdsButton(const QKeyEvent* event)
{
    const int key = event->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

HoldToConfirm::HoldToConfirm(const QString& label, std::function<void()> onConfirmed, QWidget* parent)
    : QWidget(parent), _label(label), _onConfirmed(std::move(onConfirmed)), _ticker(new Ticker(this)),
      _loader(new WaveformLoader(16, this)), _focus(new KeyboardFocus(this, [this] { update(); })),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& theme) {
          _loader->setColor(theme.theme()->colorScheme.onError);
          update();
      })
{
    _loader->hide();
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    connect(_ticker, &Ticker::tick, this, &HoldToConfirm::_onTick);
    syncCursor();
}

void HoldToConfirm::setLabel(const QString& label)
{
    _label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void HoldToConfirm::setBusy(bool busy)
{
    _busy = busy;
    _loader->setVisible(busy);
    syncCursor();
    announceState(this, [] {
        QAccessible::State busyState;
        busyState.busy = true;
        return busyState;
    }());
    update();
}

void HoldToConfirm::syncCursor()
{
    setCursor(_busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

double HoldToConfirm::_Stroke(double t)
{
    if (t < 0.4)
        return 0.67 * t / 0.4;
    const double u = 1 - (t - 0.4) / 0.6;
    return 0.67 + 0.33 * (1 - u * u);
}

double HoldToConfirm::progress() const
{
    return _Stroke(_value);
}

bool HoldToConfirm::ticking() const
{
    return _ticker->state() == QAbstractAnimation::Running;
}

void HoldToConfirm::run(Run run)
{
    _run = run;
    if (run == Run::idle) {
        _ticker->stop();
    } else if (!ticking()) {
        _lastTick = std::chrono::milliseconds(0);
        _ticker->start();
    }
}

bool HoldToConfirm::showsFocusOutline() const
{
    return hasFocus() && _focus->visible();
}

void HoldToConfirm::_press()
{
    if (!_busy && !_fired)
        run(Run::forward);
}

void HoldToConfirm::_release()
{
    if (!_fired && _value < 1)
        run(Run::reverse);
}

void HoldToConfirm::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    _press();
}

void HoldToConfirm::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    _release();
}

// A held key repeats as release and press pairs marked auto-repeat: only the first press and the last
// release count.
void HoldToConfirm::keyPressEvent(QKeyEvent* event)
{
    if (!holdsButton(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || _heldKey)
        return;
    _heldKey = event->key();
    _press();
}

void HoldToConfirm::keyReleaseEvent(QKeyEvent* event)
{
    if (!holdsButton(event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || event->key() != _heldKey)
        return;
    _heldKey = 0;
    _release();
}

// The release of a key held while focus left never arrives here: losing focus lets go.
void HoldToConfirm::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (std::exchange(_heldKey, 0))
        _release();
}

void HoldToConfirm::_onTick(std::chrono::milliseconds elapsed)
{
    const double ms = double((elapsed - _lastTick).count());
    _lastTick = elapsed;
    if (_run == Run::forward) {
        _value = std::min(1.0, _value + ms / double(forward.count()));
        // Several thresholds in one frame when a frame skipped them.
        while (_step < int(kThresholds.size()) && progress() >= kThresholds[_step]) {
            ++_step;
            spawnDetached(_step == int(kThresholds.size()) ? HapticFeedbackHelper::lightImpact()
                                                           : HapticFeedbackHelper::selectionClick(),
                          QStringLiteral("HoldToConfirm tick"));
        }
        if (_value >= 1) {
            run(Run::idle);
            confirm();
        }
    } else if (_run == Run::reverse) {
        _value = std::max(0.0, _value - ms / double(back.count()));
        if (_value <= 0) {
            run(Run::idle);
            _step = 0;
        }
    }
    update();
}

void HoldToConfirm::confirm()
{
    if (_fired)
        return;
    _fired = true;
    _value = 1;
    update();
    spawnDetached(HapticFeedbackHelper::mediumImpact(), QStringLiteral("HoldToConfirm confirmed"));
    if (_onConfirmed)
        _onConfirmed();
}

bool HoldToConfirm::accessiblePress()
{
    if (_busy || _fired)
        return false;
    run(Run::idle);
    confirm();
    return true;
}

void HoldToConfirm::accessibleState(QAccessible::State& state) const
{
    state.busy = _busy;
}

QRectF HoldToConfirm::fillRect(const QRectF& box, double p, Qt::LayoutDirection direction)
{
    const qreal width = box.width() * p;
    return direction == Qt::RightToLeft ? QRectF(box.right() - width, box.top(), width, box.height())
                                        : QRectF(box.left(), box.top(), width, box.height());
}

QSize HoldToConfirm::sizeHint() const
{
    // Measured once it sits under a theme.
    if (!_theme.get())
        return QSize(0, 16).grownBy(kPadding);
    const TextStyle& style = AppThemeContext::textTheme(this).labelLarge;
    const QFontMetricsF metrics(style.font());
    const qreal height = std::max<qreal>(style.lineMetrics().height, 16);
    return QSize(qCeil(metrics.horizontalAdvance(_label)), qCeil(height)).grownBy(kPadding);
}

void HoldToConfirm::resizeEvent(QResizeEvent*)
{
    QRect box(QPoint(), _loader->size());
    box.moveCenter(rect().center());
    _loader->move(box.topLeft());
}

void HoldToConfirm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
}

void HoldToConfirm::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    const QColor base = scheme.surfaceContainer.value_or(scheme.surface);
    const QColor red = scheme.error;
    const QRectF box = rect();
    const QPainterPath shape = roundedSuperellipse(box, kRadius);
    const double p = _busy || _fired ? 1.0 : progress();
    const QRectF fill = fillRect(box, p, layoutDirection());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, AppPalette::tint(red, base));
    if (p > 0)
        paintClipped(painter, shape, [&](QPainter& clipped) { clipped.fillRect(fill, red); });
    painter.setPen(QPen(AppPalette::wash(red, base), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedSuperellipse(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5));
    if (const KitTheme* kit = showsFocusOutline() ? KitThemeScope::maybeOf(this) : nullptr)
        FocusOutline::paint(painter, box, AppShapes::of(kRadius), *kit);
    if (_busy)
        return;

    // The label split at the fill's edge: on-error over the fill, red beyond it.
    const TextStyle& style = AppThemeContext::textTheme(this).labelLarge;
    painter.setFont(style.font());
    const QRectF text = box.marginsRemoved(kPadding.toMarginsF());
    const auto drawLabel = [&](const QRectF& clip, const QColor& color) {
        painter.save();
        painter.setClipRect(clip);
        painter.setPen(color);
        painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(_label, Qt::ElideRight, int(text.width())));
        painter.restore();
    };
    const QRectF beyond = layoutDirection() == Qt::RightToLeft
                              ? QRectF(box.left(), 0, box.width() - fill.width(), box.height())
                              : QRectF(fill.right(), 0, box.width() - fill.width(), box.height());
    drawLabel(fill, scheme.onError);
    drawLabel(beyond, red);
}

} // namespace qb
