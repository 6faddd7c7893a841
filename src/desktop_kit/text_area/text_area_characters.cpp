#include "desktop_kit/text_area/text_area_characters.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace qb {

namespace {

// Characters read past a place to find where the character there ends, at first.
constexpr qsizetype kAhead = 32;

bool printableAscii(char16_t c)
{
    return c >= 0x20 && c < 0x7f;
}

// A place where a character begins whatever comes before the text's window: the text's start, after a line
// break, or between two printable ASCII characters, which no rule joins to anything before them.
qsizetype certainStart(QStringView text, qsizetype at)
{
    for (; at > 0; --at) {
        const char16_t before = text[at - 1].unicode();
        if (before == u'\n' || (at < text.size() && printableAscii(before) && printableAscii(text[at].unicode())))
            break;
    }
    return at;
}

// The end of a window of the text at `to`, or just past it where `to` falls inside a surrogate pair: half a
// character reads as one of its own.
qsizetype windowEnd(QStringView text, qsizetype to)
{
    return to < text.size() && text[to - 1].isHighSurrogate() && text[to].isLowSurrogate() ? to + 1 : to;
}

} // namespace

int TextAreaCharacters::next(QStringView text, int at)
{
    if (at >= text.size())
        return int(text.size());
    const qsizetype from = certainStart(text, at);
    // A window's end is a boundary to the finder: one found there is taken only at the text's end.
    for (qsizetype ahead = kAhead;; ahead *= 4) {
        const qsizetype to = windowEnd(text, std::min(text.size(), at + ahead));
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.sliced(from, to - from).toString());
        finder.setPosition(at - from);
        const qsizetype found = from + finder.toNextBoundary();
        if (found < to || to == text.size())
            return int(found);
    }
}

int TextAreaCharacters::previous(QStringView text, int at)
{
    if (at <= 0)
        return 0;
    const qsizetype from = certainStart(text, at - 1);
    // Whether a character begins at a place depends on the character there, which `at` may cut in two.
    const qsizetype to = windowEnd(text, at);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.sliced(from, to - from).toString());
    finder.setPosition(at - from);
    return int(from + finder.toPreviousBoundary());
}

} // namespace qb
