#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/widgets/states/waveform_result.h"

#include <QList>
#include <QWidget>
#include <array>
#include <optional>

namespace qb {

class Ticker;

// The application's only progress indicator: eight rounded bars rising and falling in a square of
// `size`, or, given an outcome, the result mark drawn in their place. Bars and marks cross-fade inside
// this one widget (painted opacity), keyed by the outcome. Its clock runs only while something moves.
class WaveformLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr double startPhase = 0.35;
    static constexpr std::chrono::milliseconds loop{2000};
    static constexpr std::chrono::milliseconds fade{150};

    explicit WaveformLoader(qreal size, QWidget* parent = nullptr);
    ~WaveformLoader() override;

    qreal loaderSize() const { return _size; }
    void setLoaderSize(qreal size);
    // None paints the bars in the scheme's on-surface colour. Marks never take it.
    void setColor(std::optional<QColor> color);
    // Clamped to 0..1 when painted.
    void setAmplitude(double amplitude);
    void setAnimate(bool animate);
    // A new value cross-fades to a fresh mark; none cross-fades to fresh bars.
    void setOutcome(std::optional<WaveformOutcome> outcome);
    void setReduceMotion(bool reduceMotion);

    std::optional<WaveformOutcome> outcome() const { return _shown.outcome; }
    // The shown child's clock: the bars' phase, or how far the mark is through its duration (0..1).
    double clock() const { return _shown.clock; }
    // How far the shown child has faded in (0..1), and how many still fade out under it.
    double shownFade() const { return _shown.fade; }
    int fadingOut() const { return int(_leaving.size()); }
    bool ticking() const;
    bool reducedMotion() const;

    // Bar i's rectangle on a square of side `side` at clock t; its corners are rounded by half its width.
    static std::array<QRectF, 8> bars(qreal side, double t, double amplitude);
    // A bar's height factor at phase p: a rise, a quick fall, a settle and a rest.
    static double _keyframe(double p);
    static void paintBars(QPainter& painter, qreal side, double t, double amplitude, const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // One child of the switcher: the bars (no outcome) or a mark; `clock` is the bars' phase or the
    // mark's progress through its duration; `fade` runs 0..1 in and back down out.
    struct Child {
        std::optional<WaveformOutcome> outcome;
        double clock = startPhase;
        double fade = 1;
    };

    bool barsMove() const;
    void followReducedMotion();
    void advance(Child& child, double ms, bool leaving) const;
    void onTick(std::chrono::milliseconds elapsed);
    // Starts or stops the clock after anything that decides whether something moves.
    void syncTicker();

    qreal _size;
    std::optional<QColor> _color;
    double _amplitude = 1;
    bool _animate = true;
    bool _reduceMotion = false;
    Child _shown;
    QList<Child> _leaving;
    Ticker* _ticker;
    std::chrono::milliseconds _lastTick{0};
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
