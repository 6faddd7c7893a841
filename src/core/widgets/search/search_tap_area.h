#pragma once

#include "core/widgets/tappable_area.h"

namespace qb {

// The tap area of the search bar's chips, telling assistive technology more than a plain button: its
// role, a name that may carry the chosen value, and the state the chip shows (a sort that is on, a menu
// that is open).
class SearchTapArea : public TappableArea {
    Q_OBJECT
public:
    struct Semantics {
        QAccessible::Role role = QAccessible::Button;
        QString name = {};
        QString description = {};
        // Set: the area is announced as checkable, checked or not.
        std::optional<bool> checked = {};
        // Set: the area opens a popup, expanded or not.
        std::optional<bool> expanded = {};
        bool operator==(const Semantics&) const = default;
    };

    // A fitted area is as large as its child: inside a 28 px chip there is no room for a whole tap zone.
    SearchTapArea(Action onTap, QWidget* child, qreal borderRadius, bool fitted = false, QWidget* parent = nullptr);

    const Semantics& semantics() const { return _semantics; }
    // Announces what changed of the checked and expanded states.
    void setSemantics(Semantics semantics);

    QAccessible::Role accessibleRole() const override { return _semantics.role; }
    QString accessibleText() const override { return _semantics.name; }
    void accessibleState(QAccessible::State& state) const override;
    bool accessiblePress() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QWidget* _child;
    bool _fitted;
    Semantics _semantics;
};

} // namespace qb
