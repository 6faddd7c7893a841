#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "toolkit/scope.h"

#include <QWidget>

class QVBoxLayout;

namespace qb {

class EmptyScenesPreview;
class FeedbackPreview;
class KitText;
class LabChoice;

// A design lab for the app's empty, error, loading and result states, in two tabs whose actions are all
// local previews. Only the shown tab's preview exists: switching drops the other with its state and wait.
class StatesLab : public QWidget {
    Q_OBJECT
public:
    explicit StatesLab(QWidget* parent = nullptr);

    bool feedbackShown() const { return _feedbackShown; }
    LabChoice* emptyTab() const { return _emptyTab; }
    LabChoice* feedbackTab() const { return _feedbackTab; }
    // The preview of the shown tab; the other is none.
    EmptyScenesPreview* emptyScenes() const { return _emptyScenes; }
    FeedbackPreview* feedback() const { return _feedback; }

private:
    void showTab(bool feedback);
    void relabel(Language language);

    bool _feedbackShown = false;
    KitText* _intro;
    LabChoice* _emptyTab;
    LabChoice* _feedbackTab;
    QVBoxLayout* _previewSlot;
    EmptyScenesPreview* _emptyScenes = nullptr;
    FeedbackPreview* _feedback = nullptr;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
