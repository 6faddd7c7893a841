#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// Whether a candidate of the composer's shelf fits the typed query: every word of the query, in any
// case and order, is somewhere in the candidate's text.
class ShelfMatch {
public:
    explicit ShelfMatch(const QString& query);

    bool matches(const QString& candidate) const;

private:
    QStringList _tokens; // lower-cased; no empty ones
};

} // namespace qb
