#pragma once

#include "core/widgets/states/waveform_result.h"

#include <QWidget>
#include <optional>

namespace qb {

class ContentEffect;
class TimedAnimation;
class WaveformLoader;

// The pull-to-refresh indicator: a 20 px waveform loader whose bars grow with the pull, faded by an opacity,
// carrying the refresh texts as a live region while it is labelled. It takes no pointer events.
class RefreshIndicator : public QWidget {
    Q_OBJECT
public:
    struct Look {
        double amplitude = 0;
        bool animate = false;
        std::optional<WaveformOutcome> outcome;
        double opacity = 0;
        bool labelled = false;
    };

    explicit RefreshIndicator(QWidget* parent = nullptr);

    // With `fade`, an opacity change eases out over 150 ms; without, it follows at once.
    void present(const Look& look, bool fade);
    WaveformLoader* loader() const { return _loader; }
    double opacity() const { return _opacity; }
    // Empty while unlabelled.
    QString label() const { return accessibleName(); }

private:
    void applyOpacity(double opacity);

    WaveformLoader* _loader;
    ContentEffect* _effect;
    TimedAnimation* _fade;
    double _opacity = 0;
    double _target = 0;
};

} // namespace qb
