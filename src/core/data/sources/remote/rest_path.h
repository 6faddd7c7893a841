#pragma once

#include <QString>

namespace qb {

// "/" and the id encoded as one URI component: letters, digits and -_.!~*'() stay, everything else is
// percent-encoded as UTF-8. An empty id, "." or ".." would change the path itself: ArgumentError
// before anything is sent.
QString idSegment(const QString& id);

// A query value: spaces as "+", letters, digits and -._~ unchanged, everything else percent-encoded.
QString queryComponent(const QString& text);

// The path of the page at `cursor`: "?cursor=…", or "&cursor=…" when the path carries a query already.
QString pagePath(const QString& path, const QString& cursor);

} // namespace qb
