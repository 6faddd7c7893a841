#include "core/widgets/states/waveform_loader.h"

#include "core/app/theme/theme_scope.h"
#include "core/widgets/states/easing.h"
#include "platform/motion_settings.h"
#include "toolkit/ticker.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace qb {

namespace {

constexpr double kGap = 0.047;
constexpr double kBaseline = 0.85;
constexpr double kUnit = 0.7;
constexpr std::array<double, 8> kFactors{0.85, 1.0, 0.72, 0.95, 0.8, 1.0, 0.76, 0.9};

double ease(double x)
{
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

} // namespace

WaveformLoader::WaveformLoader(qreal size, QWidget* parent)
    : QWidget(parent), _size(size), _ticker(new Ticker(this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
    connect(_ticker, &Ticker::tick, this, &WaveformLoader::onTick);
    connect(&MotionSettings::current(), &MotionSettings::disableAnimationsChanged, this,
            &WaveformLoader::followReducedMotion);
    syncTicker();
}

WaveformLoader::~WaveformLoader() = default;

QSize WaveformLoader::sizeHint() const
{
    return QSize(qCeil(_size), qCeil(_size));
}

void WaveformLoader::setLoaderSize(qreal size)
{
    _size = size;
    setFixedSize(sizeHint());
    update();
}

void WaveformLoader::setColor(std::optional<QColor> color)
{
    _color = color;
    update();
}

void WaveformLoader::setAmplitude(double amplitude)
{
    _amplitude = amplitude;
    update();
}

void WaveformLoader::setAnimate(bool animate)
{
    _animate = animate;
    syncTicker();
}

void WaveformLoader::setReduceMotion(bool reduceMotion)
{
    _reduceMotion = reduceMotion;
    followReducedMotion();
}

void WaveformLoader::followReducedMotion()
{
    // Reduced: fades end and the mark completes at once; the bars stand where they are. Back to full
    // motion, nothing restarts.
    if (reducedMotion()) {
        _leaving.clear();
        _shown.fade = 1;
        if (_shown.outcome)
            _shown.clock = 1;
        update();
    }
    syncTicker();
}

void WaveformLoader::setOutcome(std::optional<WaveformOutcome> outcome)
{
    if (outcome == _shown.outcome)
        return;
    const bool reduced = reducedMotion();
    if (!reduced)
        _leaving.append(_shown);
    _shown = Child{outcome, outcome ? (reduced ? 1.0 : 0.0) : startPhase, reduced ? 1.0 : 0.0};
    update();
    syncTicker();
}

bool WaveformLoader::reducedMotion() const
{
    return _reduceMotion || MotionSettings::current().disableAnimations();
}

bool WaveformLoader::barsMove() const
{
    return _animate && !reducedMotion();
}

bool WaveformLoader::ticking() const
{
    return _ticker->state() == QAbstractAnimation::Running;
}

// A loader out of sight does not move: one ticking hidden (a phase that left, a busy mark put away)
// would keep the window from ever coming to rest.
void WaveformLoader::showEvent(QShowEvent*)
{
    syncTicker();
}

void WaveformLoader::hideEvent(QHideEvent*)
{
    syncTicker();
}

void WaveformLoader::syncTicker()
{
    const bool moves =
        isVisible() && (!_leaving.isEmpty() || _shown.fade < 1 || (_shown.outcome ? _shown.clock < 1 : barsMove()));
    if (moves && !ticking()) {
        _lastTick = std::chrono::milliseconds(0);
        _ticker->start();
    } else if (!moves && ticking()) {
        _ticker->stop();
    }
}

void WaveformLoader::advance(Child& child, double ms, bool leaving) const
{
    const double fadeStep = ms / double(fade.count());
    child.fade = leaving ? std::max(0.0, child.fade - fadeStep) : std::min(1.0, child.fade + fadeStep);
    if (child.outcome)
        child.clock = std::min(1.0, child.clock + ms / double(WaveformResult::duration.count()));
    else if (barsMove())
        child.clock = std::fmod(child.clock + ms / double(loop.count()), 1.0);
}

void WaveformLoader::onTick(std::chrono::milliseconds elapsed)
{
    const double ms = double((elapsed - _lastTick).count());
    _lastTick = elapsed;
    advance(_shown, ms, false);
    for (Child& child : _leaving)
        advance(child, ms, true);
    _leaving.removeIf([](const Child& child) { return child.fade <= 0; });
    update();
    syncTicker();
}

double WaveformLoader::_keyframe(double p)
{
    if (p >= 0.7)
        return 0.2;
    const double u = p / 0.7;
    if (u < 0.3)
        return 0.2 + 0.7 * ease(u / 0.3);
    if (u < 0.6)
        return 0.9 - 0.5 * ease((u - 0.3) / 0.3);
    return 0.4 - 0.2 * ease((u - 0.6) / 0.4);
}

std::array<QRectF, 8> WaveformLoader::bars(qreal side, double t, double amplitude)
{
    const double gap = kGap * side;
    const double width = (side - 7 * gap) / 8;
    const double a = std::clamp(amplitude, 0.0, 1.0);
    std::array<QRectF, 8> result;
    for (int i = 0; i < 8; ++i) {
        double phase = std::fmod(t - i / 12.0, 1.0);
        if (phase < 0)
            phase += 1;
        const double height = _keyframe(phase) * kFactors[i] * a * kUnit * side;
        result[i] = QRectF(i * (gap + width), kBaseline * side - height, width, height);
    }
    return result;
}

void WaveformLoader::paintBars(QPainter& painter, qreal side, double t, double amplitude, const QColor& color)
{
    QPainterPath path;
    for (const QRectF& bar : bars(side, t, amplitude)) {
        if (bar.height() > 0)
            path.addRoundedRect(bar, bar.width() / 2, bar.width() / 2);
    }
    painter.fillPath(path, color);
}

void WaveformLoader::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    auto paintChild = [&](const Child& child, double opacity) {
        painter.setOpacity(opacity);
        if (child.outcome)
            WaveformResult::paint(painter, QSizeF(_size, _size), *child.outcome, child.clock,
                                  WaveformResult::colorOf(*child.outcome, scheme));
        else
            paintBars(painter, _size, child.clock, _amplitude, _color.value_or(scheme.onSurface));
    };
    for (const Child& child : std::as_const(_leaving))
        paintChild(child, easeInCubic(child.fade));
    paintChild(_shown, easeOutCubic(_shown.fade));
}

} // namespace qb
