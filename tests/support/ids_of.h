#pragma once

#include "json/json_type.h"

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

// The ids of the items of a paged answer's envelope, in order.
inline QStringList idsOf(const JsonValue& envelope)
{
    QStringList ids;
    for (const JsonValue& item : envelope.at("items"))
        ids.append(QString::fromStdString(item.at("id").get<std::string>()));
    return ids;
}

} // namespace qb
