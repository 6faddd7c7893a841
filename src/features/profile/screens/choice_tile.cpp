/*
 * Builds a row with a trailing check mark and passes a press on to `onSelect` only while the row
 * is not chosen. A press does not move the mark: the owner does that through `setChosen()`.
 */
#include "features/profile/screens/choice_tile.h"

#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"

namespace qb {

namespace {

constexpr qreal kCheckSize = 18;

} // namespace

ChoiceTile::ChoiceTile(Options options, QWidget* parent)
    : KitTile(new KitItem, parent), _check(new KitIcon(checkGlyph, kCheckSize))
{
    item()->setPrefix(options.prefix);
    item()->setTitle(KitItem::titleText(options.title));
    if (options.subtitle)
        item()->setSubtitle(KitItem::subtitleText(*options.subtitle));
    item()->setSuffix(_check);
    setOnPressed([this, onSelect = std::move(options.onSelect)] {
        if (!_chosen && onSelect)
            onSelect();
    });
    setChosen(options.selected);
}

void ChoiceTile::setChosen(bool chosen)
{
    _chosen = chosen;
    // Kept in the row while not chosen, so the titles of a list line up.
    _check->setGlyph(chosen ? checkGlyph : 0);
    QAccessible::State changed;
    // Flags which state changed, not its new value. Assistive tools then ask `accessibleState()`,
    // so `_chosen` has to be set before the event goes out.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ChoiceTile::accessibleState(QAccessible::State& state) const
{
    KitTile::accessibleState(state);
    state.checkable = true;
    state.checked = _chosen;
}

} // namespace qb
