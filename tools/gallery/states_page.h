#pragma once

#include "toolkit/brightness.h"

#include <QWidget>

class QTextStream;

namespace qb {

class HoldToConfirm;
class StateCrossfade;
class WaveformLoader;

// The loaders, result marks, state views, illustrations, a cross-fade and hold buttons in one theme.
// `start` and the later steps stage what the screenshot shows: marks mid-draw, a cross-fade mid-way
// from a taller child, a button held half way.
class StatesPanel : public QWidget {
    Q_OBJECT
public:
    explicit StatesPanel(Brightness brightness, QWidget* parent = nullptr);

    // Presses the hold button that should be half full when the shot is taken.
    void startHold();
    // Gives the mid-draw loaders their outcomes.
    void showOutcomes();
    // Flips the cross-fade to its shorter content.
    void flipCrossfade();
    // Lets go of the held button.
    void releaseHold();

private:
    QList<WaveformLoader*> _drawing;
    StateCrossfade* _crossfade;
    HoldToConfirm* _held;
};

// The page "states" of the gallery, light beside dark; with a screenshot path it saves the staged sheet
// there and quits with `okCode`.
int showStates(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
