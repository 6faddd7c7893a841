#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/models/language.h"
#include "core/data/models/vibe.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace qb {

class InkPillSelector;
class VibeBody;
class VibeTrack;
class VibeWord;

// The control that gives a letter its vibe: a six-step scale from the quietest vibe to the loudest,
// drawn as a band of six inks that marble under the finger. The word in the header follows the finger
// before anything is committed; a release commits through `onChanged` (none: the selected vibe was tapped
// again, which clears it). The owner stores the vibe and answers with setSelected, or not.
class VibePicker : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(std::optional<Vibe> vibe)>;

    static constexpr int headerInset = 4;

    VibePicker(std::optional<Vibe> selected, OnChanged onChanged, QWidget* parent = nullptr);
    ~VibePicker() override;

    void setSelected(std::optional<Vibe> selected);
    std::optional<Vibe> selected() const { return _selected; }
    // The vibe under the finger, else the committed one.
    std::optional<Vibe> shown() const { return _liveVibe ? _liveVibe : _selected; }

    VibeBody& body() const { return *_body; }
    InkPillSelector* selector() const { return _selector; }
    QWidget* header() const { return _header; }
    VibeWord* word() const { return _word; }

private:
    void build();
    void _settleRow();
    void _live(std::optional<int> slot);
    void _select(int slot);
    void _choose(std::optional<Vibe> vibe);
    QWidget* slotView(int slot);
    Language language() const;

    std::optional<Vibe> _selected;
    OnChanged _onChanged;
    std::optional<Vibe> _liveVibe;
    VibeBody* _body;
    bool _reduceMotion = false;
    double _settlePoint = 0.5;
    QWidget* _header;
    QLabel* _title;
    VibeWord* _word;
    InkPillSelector* _selector;
    QLabel* _quieter;
    QLabel* _louder;
    QPointer<VibeTrack> _track;
    std::optional<Language> _builtLanguage;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppDensityScope> _density;
    ScopeLink<AppLocalizationsScope> _localizations;
};

} // namespace qb
