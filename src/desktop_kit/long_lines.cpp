#include "desktop_kit/long_lines.h"

#include <QTextBoundaryFinder>

namespace qb::LongLines {

namespace {

// How far back from a piece's length a space is looked for, and the run before a cut that a grapheme
// boundary is found in (a finder over the whole line would first classify every character of it).
constexpr qsizetype kSpaceReach = 200;
constexpr qsizetype kGraphemeReach = 64;

qsizetype cutNear(QStringView line, qsizetype start, qsizetype target)
{
    for (qsizetype at = target; at > target - kSpaceReach && at > start + 1; --at) {
        if (line[at - 1].isSpace())
            return at;
    }
    const qsizetype from = std::max(start, target - kGraphemeReach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line.data() + from, target - from + 1);
    finder.setPosition(target - from);
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    const qsizetype at = from + std::max<qsizetype>(finder.position(), 0);
    return at > start ? at : target;
}

} // namespace

QList<qsizetype> cuts(QStringView line)
{
    QList<qsizetype> out;
    if (line.size() <= kLongest)
        return out;
    for (qsizetype start = 0; line.size() - start > kPiece;) {
        start = cutNear(line, start, start + kPiece);
        out.append(start);
    }
    return out;
}

} // namespace qb::LongLines
