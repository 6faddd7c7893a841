#pragma once

#include <QFont>

class QTextBlock;
class QTextDocument;

namespace qb {

class DocumentText;

// Where a document's paragraphs wrap for display, found only where asked: a paragraph's lines are measured
// from its start up to the line wanted, a window of text at a time, and an edit forgets only the lines from
// the one before it on. Lines not yet measured are estimated from the font's average character. The text
// is never split: lines are positions in it.
class TextAreaLines {
public:
    // A line of display: document positions, and its number among all lines (estimated past those measured);
    // and where it starts and ends in its paragraph as laid out, with the input method's text counted.
    struct Line {
        int from = 0;
        int to = 0;
        int number = 0;
        int start = 0;
        int end = 0;
    };

    TextAreaLines(QTextDocument* document, const DocumentText* text);

    const QFont& font() const { return _font; }
    void setFont(const QFont& font);
    void setWidth(int width);
    int width() const { return _width; }
    qreal lineHeight() const { return _lineHeight; }

    // Lines in all, as far as measured and estimated.
    int count() const;
    // The line holding `position`; one at a wrapped line's end starts the next line. The place of the text
    // the input method composes is the caret's, within that text.
    Line lineAt(int position);
    // Line `number`, or the last.
    Line lineNumbered(int number);
    // Whether the text takes at most `most` lines at `width`, measured apart from the lines kept.
    bool fitsIn(int most, int width);
    // Forgets the lines an edit may have moved, or a change of the text the input method composes at
    // `position` (the paragraph's layout holds it, as in the stock editor).
    void changed(int position, int removed, int added);
    // Where the caret stands within the text the input method composes.
    void setPreeditCursor(int cursor) { _preeditCursor = cursor; }
    // A line's characters as laid out, the input method's part of them included; the place of `position` on
    // it, and the position of a place on it.
    QString text(const Line& line) const;
    int column(const Line& line, int position) const;
    int position(const Line& line, int column) const;
    bool endsParagraph(const Line& line) const;
    // The paragraph of a line: one of the document's, whatever the line holds.
    QTextBlock blockOf(const Line& line) const;
    // The direction a paragraph is laid out in, as the stock editor finds it: its first strong character,
    // input method text included; an empty one goes the way the input method types.
    Qt::LayoutDirection directionOf(const QTextBlock& block);

private:
    struct Measured;
    Measured& of(const QTextBlock& block);
    // Measures `block` at `width` until `enough` holds or it is measured whole.
    template <class Enough> void measure(const QTextBlock& block, Measured& lines, int width, Enough enough);
    void recount(const QTextBlock& block, const Measured& lines);
    void forgetAll();
    Line lineOf(const QTextBlock& block, const Measured& lines, int index) const;
    // A paragraph's characters laid out from `from` to `to`, the input method's text where it composes.
    QString laid(const QTextBlock& block, int from, int to) const;

    QTextDocument* _document;
    const DocumentText* _text;
    QFont _font;
    int _width = 1;
    qreal _lineHeight = 1;
    qreal _averageCharacter = 1;
    int _preeditCursor = 0;
};

} // namespace qb
