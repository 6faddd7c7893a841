#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/vibe.h"
#include "toolkit/scope.h"

#include <QWidget>
#include <optional>

namespace qb {

class KitText;
class KitTile;
class VibeIconGrid;
class VibeMark;
class VibePicker;

// A design lab for the vibe picker and marks: the picker on a flat page, the six icons, cards that carry
// vibes and the letter the chosen vibe marks; a tile opens the real composer with a forwarded track.
// Its data come from the mock catalog and seeds alone.
class VibeLab : public QWidget {
    Q_OBJECT
public:
    explicit VibeLab(QWidget* parent = nullptr);

    std::optional<Vibe> chosen() const { return _chosen; }
    VibePicker* picker() const { return _picker; }
    VibeIconGrid* grid() const { return _grid; }
    KitTile* composerTile() const { return _tile; }
    // Shown only while a vibe is chosen.
    VibeMark* letterMark() const { return _letterMark; }

private:
    void _choose(std::optional<Vibe> vibe);
    void _openComposer();
    void relabel(Language language);

    std::optional<Vibe> _chosen;
    KitText* _intro;
    VibePicker* _picker;
    KitText* _iconsHeading;
    KitText* _iconsSubtitle;
    VibeIconGrid* _grid;
    KitText* _feedHeading;
    KitTile* _tile;
    KitText* _tileTitle;
    KitText* _tileSubtitle;
    KitText* _letterLabel;
    VibeMark* _letterMark;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
