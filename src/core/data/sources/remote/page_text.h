#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace qb {

// A page answer's JSON text taken apart where its parts can be parsed one by one: the object with an
// empty "items" array, and where each item lies. Only the structure is scanned (strings, brackets,
// separators); the parser still checks every part, and parts that all parse make a whole that parses
// to the same values. A text of any other shape (no object, no "items" array, "items" twice, an escaped
// key) is not taken apart: it is parsed whole.
struct PageText {
    QByteArray envelope;
    // Each item's first byte and the byte after it, in list order.
    QList<std::pair<qsizetype, qsizetype>> items;

    static std::optional<PageText> split(QByteArrayView text);
};

} // namespace qb
