/*
 * Stores a status text before raising the name-changed event, so a client reading the name back
 * gets the new text.
 */
#include "features/lab/screens/lab_live_region.h"

namespace qb {

LabLiveRegion::LabLiveRegion(QWidget* parent) : QWidget(parent)
{
}

void LabLiveRegion::announce(const QString& text)
{
    _text = text;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    Q_EMIT announced(text);
}

} // namespace qb
