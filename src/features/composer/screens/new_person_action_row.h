#pragma once

#include "core/app/l10n/app_localizations_scope.h"

#include <QWidget>
#include <functional>

namespace qb {

class KitIcon;
class KitText;
class TappableArea;
class WaveformLoader;

// The row that sends the letter to a new person at once: the outlined invite glyph, "New person" over
// what it does, and a chevron, or the loader while busy. Without being enabled it takes no tap; while
// busy a tap does nothing either.
class NewPersonActionRow : public QWidget {
    Q_OBJECT
public:
    explicit NewPersonActionRow(std::function<void()> onTap, QWidget* parent = nullptr);

    void setState(bool enabled, bool busy);
    bool isBusy() const { return _busy; }

    TappableArea* area() const;

private:
    class Area;

    std::function<void()> _onTap;
    KitText* _title;
    KitText* _explanation;
    KitIcon* _chevron;
    WaveformLoader* _loader;
    Area* _area;
    bool _enabled = false;
    bool _busy = false;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
