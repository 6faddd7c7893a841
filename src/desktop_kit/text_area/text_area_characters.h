#pragma once

#include <QStringView>

namespace qb {

// Where the characters a person sees (grapheme clusters) and the words begin about a place in a text, found
// from the text near the place rather than from its whole paragraph: the stock editor finds them from the
// paragraph's character attributes, which a paragraph of megabytes takes long to compute after every edit.
class TextAreaCharacters {
public:
    // The place after the character at `at`, or the text's end.
    static int next(QStringView text, int at);
    // The place before the character that ends at `at`, or the text's start.
    static int previous(QStringView text, int at);
    // Where a move by word goes from `at` in a paragraph's text, on or back, as QTextLayout's word moves go.
    static int nextWord(QStringView text, int at);
    static int previousWord(QStringView text, int at);
    // The character at `at`: a surrogate pair's, or the code unit's where it is half of none.
    static char32_t codePointAt(QStringView text, qsizetype at);
    // Code units the character at `at` takes.
    static qsizetype units(QStringView text, qsizetype at) { return codePointAt(text, at) > 0xffff ? 2 : 1; }
};

} // namespace qb
