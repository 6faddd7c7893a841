#include "desktop_kit/text_area/text_area_characters.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace qb {

namespace {

// Characters read past a place to find where the character there ends, at first.
constexpr qsizetype kAhead = 32;

char32_t codePointBefore(QStringView text, qsizetype at)
{
    const QChar c = text[at - 1];
    if (c.isLowSurrogate() && at >= 2 && text[at - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[at - 2], c);
    return c.unicode();
}

// A character that no rule joins to what stands beside it on the side it is asked of, whatever comes further
// off: neither a mark, a joiner, a format or control character, a regional indicator, an emoji modifier, a
// Hangul jamo, nor a prepended or spacing sign of the few that are letters. Hangul syllables join only after
// a leading jamo, which is not free.
bool free(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        break;
    }
    const auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    return !(in(0x1100, 0x11ff) || in(0xa960, 0xa97f) || in(0xd7b0, 0xd7ff) || in(0x1f1e6, 0x1f1ff) ||
             in(0x1f3fb, 0x1f3ff) || in(0xff9e, 0xff9f) || in(0x111c2, 0x111c3) || in(0x11a84, 0x11a89) ||
             c == 0x0e33 || c == 0x0eb3 || c == 0x0d4e || c == 0x1193f || c == 0x11941 || c == 0x11a3a || c == 0x11d46);
}

// A place where a character begins whatever comes before the text's window: the text's start, after a line
// break, or between two characters that no rule joins.
qsizetype certainStart(QStringView text, qsizetype at)
{
    for (; at > 0; --at) {
        const char16_t before = text[at - 1].unicode();
        if (before == u'\n')
            break;
        if (at < text.size() && !text[at].isLowSurrogate() && free(codePointBefore(text, at)) &&
            free(TextAreaCharacters::codePointAt(text, at)))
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

// QTextEngine's word separators.
bool wordSeparator(QChar c)
{
    switch (c.unicode()) {
    case '.':
    case ',':
    case '?':
    case '!':
    case '@':
    case '#':
    case '$':
    case ':':
    case ';':
    case '-':
    case '<':
    case '>':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '/':
    case '+':
    case '%':
    case '&':
    case '^':
    case '*':
    case '\'':
    case '"':
    case '`':
    case '~':
    case '|':
    case '\\':
        return true;
    default:
        return false;
    }
}

// A paragraph's white space as its layout marks it: each code unit that is a space on its own (no character
// beyond the basic plane is one).
bool space(QChar c)
{
    return c.isSpace();
}

} // namespace

char32_t TextAreaCharacters::codePointAt(QStringView text, qsizetype at)
{
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at + 1]);
    return c.unicode();
}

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

// On over a run of separators or of a word, then over the white space after it.
int TextAreaCharacters::nextWord(QStringView text, int at)
{
    const qsizetype length = text.size();
    qsizetype place = at;
    if (place < 0 || place >= length)
        return at;
    if (wordSeparator(text[place])) {
        while (place < length && wordSeparator(text[place]))
            ++place;
    } else {
        while (place < length && !space(text[place]) && !wordSeparator(text[place]))
            ++place;
    }
    while (place < length && space(text[place]))
        ++place;
    return int(place);
}

// Back over white space, then over a run of separators or of a word.
int TextAreaCharacters::previousWord(QStringView text, int at)
{
    qsizetype place = at;
    if (place <= 0 || place > text.size())
        return at;
    while (place > 0 && space(text[place - 1]))
        --place;
    if (place > 0 && wordSeparator(text[place - 1])) {
        while (place > 0 && wordSeparator(text[place - 1]))
            --place;
    } else {
        while (place > 0 && !space(text[place - 1]) && !wordSeparator(text[place - 1]))
            --place;
    }
    return int(place);
}

} // namespace qb
