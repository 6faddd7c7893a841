/*
 * Sizes a tap area by its child when fitted, and answers assistive technology from one stored
 * Semantics value. setSemantics() replaces that value as a whole, and accessibleState() derives
 * the state flags from it on request.
 */
#include "core/widgets/search/search_tap_area.h"

namespace qb {

SearchTapArea::SearchTapArea(Action onTap, QWidget* child, qreal borderRadius, bool fitted, QWidget* parent)
    : TappableArea(std::move(onTap), child, borderRadius, std::nullopt, false, parent), _child(child), _fitted(fitted)
{
}

QSize SearchTapArea::sizeHint() const
{
    return _fitted ? _child->sizeHint() : TappableArea::sizeHint();
}

QSize SearchTapArea::minimumSizeHint() const
{
    return _fitted ? _child->minimumSizeHint() : TappableArea::minimumSizeHint();
}

void SearchTapArea::setSemantics(Semantics semantics)
{
    // These flags mark which states differ, not their new values, so they are taken before the old
    // semantics are overwritten. Going from unset to false counts as a change.
    QAccessible::State changed;
    changed.checked = semantics.checked != _semantics.checked;
    changed.expanded = semantics.expanded != _semantics.expanded;
    _semantics = std::move(semantics);
    setAccessibleDescription(_semantics.description);
    if (changed.checked || changed.expanded)
        announceState(this, changed);
}

void SearchTapArea::accessibleState(QAccessible::State& state) const
{
    state.disabled = !tapEnabled();
    if (_semantics.checked) {
        state.checkable = true;
        state.checked = *_semantics.checked;
    }
    if (_semantics.expanded) {
        state.hasPopup = true;
        state.expandable = true;
        state.expanded = *_semantics.expanded;
        state.collapsed = !*_semantics.expanded;
    }
}

bool SearchTapArea::accessiblePress()
{
    // While taps are disabled the press is refused and the action does not run.
    if (!tapEnabled())
        return false;
    tap();
    return true;
}

} // namespace qb
