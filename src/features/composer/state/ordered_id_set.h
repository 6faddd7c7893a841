#pragma once

#include <QList>
#include <QString>
#include <algorithm>

namespace qb {

// Ids kept in the order they were added; two sets holding the same ids are equal whatever the order.
class OrderedIdSet {
public:
    OrderedIdSet() = default;
    // Repeated ids count once, at their first place.
    static OrderedIdSet of(const QList<QString>& ids)
    {
        OrderedIdSet set;
        for (const QString& id : ids) {
            if (!set.contains(id))
                set._ids.append(id);
        }
        return set;
    }

    const QList<QString>& ids() const { return _ids; }
    bool isEmpty() const { return _ids.isEmpty(); }
    qsizetype size() const { return _ids.size(); }
    bool contains(const QString& id) const { return _ids.contains(id); }

    // Without `id` when it is held, else with it at the end.
    OrderedIdSet toggled(const QString& id) const
    {
        OrderedIdSet next = *this;
        if (!next._ids.removeOne(id))
            next._ids.append(id);
        return next;
    }

    bool operator==(const OrderedIdSet& other) const
    {
        return _ids.size() == other._ids.size() &&
               std::all_of(_ids.cbegin(), _ids.cend(), [&](const QString& id) { return other.contains(id); });
    }

private:
    QList<QString> _ids;
};

} // namespace qb
