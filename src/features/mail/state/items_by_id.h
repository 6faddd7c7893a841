#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <stdexcept>

namespace qb {

// The first item whose id is `id`. An id that no item has is a caller's mistake, raised before anything
// changes or is sent.
template <class Item> const Item& firstWithId(const QList<Item>& items, const QString& id)
{
    const auto found = std::find_if(items.cbegin(), items.cend(), [&id](const Item& item) { return item.id == id; });
    if (found == items.cend())
        throw std::out_of_range((QStringLiteral("No item has the id \"") + id + QLatin1Char('"')).toStdString());
    return *found;
}

// A copy of `items` in the same order with `change(item)` in place of every item whose id is `id`.
template <class Item, class Change>
QList<Item> replacedWithId(const QList<Item>& items, const QString& id, Change change)
{
    QList<Item> replaced;
    replaced.reserve(items.size());
    for (const Item& item : items)
        replaced.append(item.id == id ? change(item) : item);
    return replaced;
}

} // namespace qb
