#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/lab/screens/lab_empty_scene.h"
#include "features/lab/screens/lab_feedback_phase.h"
#include "features/lab/screens/lab_timer.h"
#include "toolkit/scope.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace qb {

class LabChoice;
class LabLiveRegion;
class StateAction;

// The empty and error scenes of the real screens, one at a time, with local actions: a scene's action
// only marks it pressed (the search scene clears its filters), while the error scene's retry loads for
// a moment and then shows the music back.
class EmptyScenesPreview : public QWidget {
    Q_OBJECT
public:
    explicit EmptyScenesPreview(QWidget* parent = nullptr);

    LabEmptyScene scene() const { return _scene; }
    bool pressed() const { return _pressed; }
    LabFeedbackPhase phase() const { return _phase; }
    LabChoice* choice(LabEmptyScene scene) const { return _choices.at(int(scene)); }
    // What the stage shows now (an empty or error state, the loader or the result).
    QWidget* stage() const { return _shown; }
    LabLiveRegion* note() const { return _note; }
    StateAction* resetButton() const { return _reset; }

private:
    enum class Stage { empty, error, loading, result };

    void _select(LabEmptyScene scene);
    void _act();
    Stage stageNow() const;
    void apply();
    void rebuildStage(Language language);
    QWidget* buildStage(Stage stage, Language language);
    void relabel(Language language);

    LabEmptyScene _scene = LabEmptyScene::mail;
    bool _pressed = false;
    LabFeedbackPhase _phase = LabFeedbackPhase::ready;
    LabTimer _timer;
    QList<LabChoice*> _choices;
    QWidget* _stageBox;
    QVBoxLayout* _stageLayout;
    QPointer<QWidget> _shown;
    std::optional<Stage> _shownStage;
    std::optional<LabEmptyScene> _shownScene;
    LabLiveRegion* _note;
    StateAction* _reset;
    bool _noteShown = false;
    std::optional<Language> _language;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
