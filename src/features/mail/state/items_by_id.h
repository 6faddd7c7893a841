#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <stdexcept>

namespace qb {

// The first item whose id is `id`, or null. An operation queued while its row was there may run after a
// sync or a departure removed it: no fault, just nothing left to act on.
template <class Item> const Item* firstWithId(const QList<Item>& items, const QString& id)
{
    const auto found = std::find_if(items.cbegin(), items.cend(), [&id](const Item& item) { return item.id == id; });
    return found == items.cend() ? nullptr : &*found;
}

// An operation asked for an item its list does not hold.
class NoItemWithIdError : public std::out_of_range {
public:
    explicit NoItemWithIdError(const QString& id) : std::out_of_range("no item " + id.toStdString()), _id(id) {}
    const QString& id() const { return _id; }

private:
    QString _id;
};

// The first item whose id is `id`; throws NoItemWithIdError when there is none.
template <class Item> const Item& itemWithId(const QList<Item>& items, const QString& id)
{
    const Item* found = firstWithId(items, id);
    if (!found)
        throw NoItemWithIdError(id);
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
