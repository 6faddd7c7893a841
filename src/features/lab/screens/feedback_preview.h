#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/lab/screens/lab_feedback_phase.h"
#include "features/lab/screens/lab_timer.h"
#include "toolkit/scope.h"

#include <QWidget>
#include <optional>

namespace qb {

class KitIcon;
class KitText;
class LabFeedbackMark;
class LabLiveRegion;
class LabRetainedTrack;
class LabToggle;
class StateAction;

// The app's loader with its two endings, played on demand: loading for a moment, then success or
// failure, which stays for inspection until another play or a reset. A lab switch reduces motion here
// as the platform's setting does everywhere.
class FeedbackPreview : public QWidget {
    Q_OBJECT
public:
    explicit FeedbackPreview(QWidget* parent = nullptr);

    LabFeedbackPhase phase() const { return _phase; }
    // The lab's switch or the platform's setting.
    bool reduce() const;

    StateAction* successButton() const { return _success; }
    StateAction* failureButton() const { return _failure; }
    StateAction* resetButton() const { return _resetButton; }
    LabToggle* reducedMotion() const { return _reduced; }
    LabFeedbackMark* specimenMark() const { return _specimenMark; }
    LabLiveRegion* statusRow() const { return _statusRow; }
    KitText* status() const { return _status; }
    KitText* failureNote() const { return _failureNote; }
    StateAction* retryButton() const { return _retry; }
    LabRetainedTrack* retainedTrack() const { return _retained; }

private:
    void _play(LabFeedbackPhase target);
    void _reset();
    void apply();
    void relabel(Language language);

    LabFeedbackPhase _phase = LabFeedbackPhase::ready;
    bool _reduceSwitch = false;
    LabTimer _timer;
    KitText* _intro;
    StateAction* _success;
    StateAction* _failure;
    StateAction* _resetButton;
    LabToggle* _reduced;
    KitIcon* _reducedIcon;
    KitText* _specimenLabel;
    LabFeedbackMark* _specimenMark;
    KitText* _refreshLabel;
    LabLiveRegion* _statusRow;
    LabFeedbackMark* _statusMark;
    KitText* _status;
    KitText* _failureNote;
    StateAction* _retry;
    LabRetainedTrack* _retained;
    std::optional<LabFeedbackPhase> _announced;
    std::optional<Language> _language;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
