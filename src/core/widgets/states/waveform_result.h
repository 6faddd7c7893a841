#pragma once

#include <QColor>
#include <QSizeF>
#include <chrono>

class QPainter;

namespace qb {

struct ColorScheme;

// How the operation a loader showed ended.
enum class WaveformOutcome { success, failure };

// The mark a loader draws when its operation ends: a check for success, a circled exclamation mark for
// failure, stroked on as by a pen. The loader runs its clock and paints it in place of the bars.
struct WaveformResult {
    static constexpr std::chrono::milliseconds duration{450};
    // How long an outcome stays on screen before its owner clears it.
    static constexpr std::chrono::milliseconds hold = duration + std::chrono::milliseconds(300);

    // How much of each contour is drawn at clock value t (0..1): nothing during the first third, while
    // the bars fade out, then ease-out cubic.
    static double progress(double t);
    // The failure mark in the error colour, the success mark in on-surface.
    static QColor colorOf(WaveformOutcome outcome, const ColorScheme& scheme);
    static void paint(QPainter& painter, QSizeF size, WaveformOutcome outcome, double t, const QColor& color);
};

} // namespace qb
