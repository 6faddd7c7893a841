#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/composer/state/composer_state.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace qb {

class KitIcon;
class KitText;
class TappableArea;

// The address line: "TO", the chosen names on one line and a chevron that opens the recipients, or a
// lock where they cannot change. A locked line takes no tap and is read as text, not as a button.
class AddressLine : public QWidget {
    Q_OBJECT
public:
    explicit AddressLine(QWidget* parent = nullptr);

    // None while the recipients are locked.
    void setOnTap(std::function<void()> onTap);
    // Shows the names of `state`'s choice; the line is empty without any.
    void apply(const ComposerState& state);

    // You, the chosen friends in the order of the recipients, then New person.
    static QStringList namesOf(const ComposerState& state, Language language);

    TappableArea* area() const;
    KitText* names() const { return _names; }
    KitIcon* icon() const { return _icon; }

private:
    class Area;
    void refresh();

    ComposerState _state;
    KitText* _label;
    KitText* _names;
    KitIcon* _icon;
    Area* _area;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
