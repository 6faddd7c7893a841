#pragma once

#include <QList>
#include <QRectF>

class QString;
class QTextDocument;

namespace qb {

// Where the words of the link to `href` lie in `document` as laid out, one rectangle per line they take:
// the line's height, from the first glyph to the last, without a space the line breaks at.
QList<QRectF> linkWords(const QTextDocument& document, const QString& href);

} // namespace qb
