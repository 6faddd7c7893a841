#pragma once

#include "core/app/l10n/app_localizations_scope.h"

#include <QWidget>
#include <functional>

namespace qb {

class KitText;
class TappableArea;

// The compact way from the shelf into the library's picks: a library icon, "From your library" and a
// chevron, aligned to the start.
class LibraryDoor : public QWidget {
    Q_OBJECT
public:
    explicit LibraryDoor(std::function<void()> onTap, QWidget* parent = nullptr);

    TappableArea* area() const { return _area; }
    KitText* label() const { return _label; }

private:
    KitText* _label;
    TappableArea* _area;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
