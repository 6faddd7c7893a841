#pragma once

#include "core/app/theme/app_density.h"
#include "toolkit/brightness.h"

#include <QWidget>

namespace qb {

class VibePicker;

// The vibe scale at rest, with "happy" shown, and held mid-drag; the same header in Russian; the six
// glyphs at 24 px; the six marks on a light and on a dark card. All in one theme and density.
class VibePanel : public QWidget {
    Q_OBJECT
public:
    VibePanel(Brightness brightness, AppDensity density, QWidget* parent = nullptr);

    // Presses the dragged picker on its second slot and carries the pill towards the fourth, without
    // letting go: the shot shows the marbling under the finger.
    void startDrag();

private:
    VibePicker* _dragged;
};

} // namespace qb
