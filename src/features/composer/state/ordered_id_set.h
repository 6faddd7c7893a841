#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace qb {

// Ids kept in the order they were added; two sets holding the same ids are equal whatever the order.
// Lookups go through a hash: a restored draft may hold any number of ids.
class OrderedIdSet {
public:
    OrderedIdSet() = default;
    // Repeated ids count once, at their first place.
    static OrderedIdSet of(const QList<QString>& ids)
    {
        OrderedIdSet set;
        set._index.reserve(ids.size());
        for (const QString& id : ids) {
            if (set.add(id))
                set._ids.append(id);
        }
        return set;
    }

    const QList<QString>& ids() const { return _ids; }
    bool isEmpty() const { return _ids.isEmpty(); }
    qsizetype size() const { return _ids.size(); }
    bool contains(const QString& id) const { return _index.contains(id); }

    // Without `id` when it is held, else with it at the end.
    OrderedIdSet toggled(const QString& id) const
    {
        OrderedIdSet next = *this;
        if (next.add(id)) {
            next._ids.append(id);
        } else {
            next._index.remove(id);
            next._ids.removeOne(id);
        }
        return next;
    }

    bool operator==(const OrderedIdSet& other) const { return _index == other._index; }

private:
    // Whether `id` was not held before.
    bool add(const QString& id)
    {
        const qsizetype before = _index.size();
        _index.insert(id);
        return _index.size() != before;
    }

    QList<QString> _ids;
    QSet<QString> _index;
};

} // namespace qb
