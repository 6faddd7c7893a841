#pragma once

#include "core/data/models/reaction.h"

#include <QHash>
#include <QObject>
#include <chrono>
#include <optional>

namespace qb {

class Ticker;

// The confirmation pulse of a chosen reaction, one clock shared by every glyph of a panel and by a
// pill that swells with it. The clock runs only while a pulse plays.
class ReactionFeedback : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds repeatWindow{1100};
    static constexpr double repeatIntensity = 0.65;

    explicit ReactionFeedback(QObject* parent = nullptr);

    // Maybe plays as skip. A repeat of the same reaction within the window plays softer.
    void play(Reaction reaction);
    // Stops the pulse where it is; the glyphs are at rest again.
    void cancel();

    std::optional<Reaction> current() const { return _current; }
    double intensity() const { return _intensity; }
    // 0..1 through the pulse.
    double progress() const { return _progress; }
    // How much a pill swells: only the fire pulse swells it.
    double surge() const;
    double value() const { return surge(); }
    bool ticking() const;

    static std::chrono::milliseconds durationOf(Reaction reaction);
    // Smoothstep of t between a and b.
    static double ease(double a, double b, double t);
    // Rises between a and b, holds, falls between c and d.
    static double envelope(double t, double a, double b, double c, double d);

Q_SIGNALS:
    void changed();

private:
    void _tick(std::chrono::milliseconds elapsed);

    Ticker* _clock;
    std::optional<Reaction> _current;
    double _intensity = 1;
    double _progress = 0;
    std::chrono::milliseconds _duration{1};
    QHash<Reaction, qint64> _lastPlayed;
};

} // namespace qb
