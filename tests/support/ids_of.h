#pragma once

#include <QList>
#include <QStringList>

namespace qb {

// The ids of the items, in order: the shortest way to compare which items a list holds.
template <class Item> QStringList idsOf(const QList<Item>& items)
{
    QStringList ids;
    ids.reserve(items.size());
    for (const Item& item : items)
        ids.append(item.id);
    return ids;
}

} // namespace qb
