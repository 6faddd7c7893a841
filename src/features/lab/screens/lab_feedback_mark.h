#pragma once

#include "core/app/theme/theme_scope.h"
#include "features/lab/screens/lab_feedback_phase.h"

#include <QWidget>

namespace qb {

class KitText;
class WaveformLoader;

// The loader of a lab preview in one phase: the bars moving while it loads, the result mark at an ending.
class LabFeedbackMark : public QWidget {
    Q_OBJECT
public:
    LabFeedbackMark(LabFeedbackPhase phase, qreal size, bool reduceMotion, QWidget* parent = nullptr);

    void set(LabFeedbackPhase phase, bool reduceMotion);
    LabFeedbackPhase phase() const { return _phase; }
    WaveformLoader* loader() const { return _loader; }

private:
    LabFeedbackPhase _phase;
    WaveformLoader* _loader;
};

// Content that stays on screen while a refresh runs: a placeholder artwork beside a fixed track's title
// and artist.
class LabRetainedTrack : public QWidget {
    Q_OBJECT
public:
    explicit LabRetainedTrack(QWidget* parent = nullptr);

    KitText* title() const { return _title; }
    KitText* artist() const { return _artist; }

private:
    KitText* _title;
    KitText* _artist;
};

} // namespace qb
