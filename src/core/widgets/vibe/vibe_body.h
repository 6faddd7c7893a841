#pragma once

#include "core/widgets/vibe/suminagashi.h"
#include "toolkit/spring_simulation.h"

#include <QObject>
#include <array>
#include <chrono>
#include <optional>

namespace qb {

class Ticker;

// The moving matter of the vibe scale: the band's level, 129 spring-driven wave points from 0 (no vibe
// shown, a thick band) to 1 (a vibe shown, a thin line), and the marbling of its inks. One ticker drives
// both and stops as soon as both rest, so a resting scale costs nothing per frame.
class VibeBody : public QObject {
    Q_OBJECT
public:
    static constexpr int wavePoints = 129;
    // The longest start delay of a wave point when the shown state changes, in seconds.
    static constexpr double crossing = 0.3;
    // 300 ms with a bounce of 0.3.
    static SpringDescription waveSpring();

    explicit VibeBody(bool lying, QObject* parent = nullptr);
    ~VibeBody() override;

    // `settlePoint` is the shown slot's centre as a fraction of the width. Showing a vibe thins the far
    // end first and reaches the settle point after `crossing`; clearing it swells out from there. A change
    // while the body moves retargets every point at once; under reduced motion everything jumps.
    void setLying(bool reduceMotion, bool lying, double settlePoint);
    // Everything at its end state at once, without notifying.
    void finish();
    // Whether a pointer is down on the scale and where the pill's centre is.
    void follow(bool pressed, double x);

    // The level at fraction f of the width, between the wave points.
    double at(double f) const;
    double mean() const;
    // A vibe is shown or the ticker runs.
    bool moving() const;
    bool lying() const { return _lying; }
    bool ticking() const;
    double value(int point) const { return _fields[point].value; }
    Suminagashi& simulation() { return _simulation; }
    const Suminagashi& simulation() const { return _simulation; }

Q_SIGNALS:
    // After every tick, and when reduced motion makes setLying jump.
    void changed();

private:
    struct WavePoint {
        double value = 0;
        std::optional<SpringSimulation> spring;
        double start = 0;
        std::optional<double> scheduled;
        double target = 0;

        // Whether the point still moves or waits at clock time t.
        bool advance(double t);
    };

    void _start();
    void _tick(std::chrono::milliseconds elapsed);

    Ticker* _ticker;
    std::array<WavePoint, wavePoints> _fields;
    Suminagashi _simulation;
    bool _lying;
    bool _reduceMotion = false;
    double _clock = 0;
    std::optional<std::chrono::milliseconds> _lastTick;
};

} // namespace qb
