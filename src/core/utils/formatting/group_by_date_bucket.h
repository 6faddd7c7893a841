#pragma once

#include "core/utils/formatting/relative_date_bucket.h"

#include <QList>
#include <utility>

namespace qb {

template <class Item> using DateBucketGroups = QList<std::pair<RelativeDateBucket, QList<Item>>>;

// Joins neighbours of the same bucket, keeping input order; callers pass lists newest first (an
// unordered list can give one bucket in several groups).
template <class Item, class TimeOf>
DateBucketGroups<Item> groupByDateBucket(const QList<Item>& items, TimeOf timeOf, Timestamp now)
{
    DateBucketGroups<Item> groups;
    for (const Item& item : items) {
        const RelativeDateBucket bucket = RelativeDateBucketX::of(timeOf(item), now);
        if (!groups.isEmpty() && groups.last().first == bucket)
            groups.last().second.append(item);
        else
            groups.append({bucket, QList<Item>{item}});
    }
    return groups;
}

} // namespace qb
