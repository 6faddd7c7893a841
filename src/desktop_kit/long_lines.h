#pragma once

#include <QList>
#include <QStringView>

namespace qb::LongLines {

// A paragraph is laid out whole at each of its edits: a line up to kLongest characters stays one
// paragraph, a longer one is shown as paragraphs of about kPiece.
inline constexpr qsizetype kLongest = 10000;
inline constexpr qsizetype kPiece = 4000;

// Where a line is cut into pieces, as ascending offsets into it (each the start of a piece), none for a
// line of kLongest or less: after a space near each piece's length where there is one, or else at a
// grapheme boundary, so that no character is split.
QList<qsizetype> cuts(QStringView line);

} // namespace qb::LongLines
