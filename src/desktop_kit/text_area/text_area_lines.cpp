#include "desktop_kit/text_area/text_area_lines.h"

#include "desktop_kit/text_area/document_text.h"
#include "desktop_kit/text_area/text_area_characters.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace qb {

namespace {

// Characters laid out at a time, and how near a window's end a line must not reach to be taken: its break
// may depend on what follows. In a paragraph longer than a window the first window holds a few lines, as
// many as an edit's and the lines a field shows about it ask for, and those after it grow to the full
// window; a shorter paragraph, or its rest, is measured whole at once.
constexpr int kWindow = 1024;
constexpr int kMargin = 16;
constexpr int kFirstLines = 4;
constexpr int kLeastWindow = 64;

// The first strong character of a text read in parts, outside isolates (QString::isRightToLeft's rule).
struct FirstStrong {
    int isolates = 0;
    std::optional<Qt::LayoutDirection> direction;

    void read(QStringView text)
    {
        for (qsizetype i = 0; !direction && i < text.size(); i += TextAreaCharacters::units(text, i)) {
            switch (QChar::direction(TextAreaCharacters::codePointAt(text, i))) {
            case QChar::DirRLI:
            case QChar::DirLRI:
            case QChar::DirFSI:
                ++isolates;
                break;
            case QChar::DirPDI:
                isolates = std::max(0, isolates - 1);
                break;
            case QChar::DirL:
                if (isolates == 0)
                    direction = Qt::LeftToRight;
                break;
            case QChar::DirR:
            case QChar::DirAL:
                if (isolates == 0)
                    direction = Qt::RightToLeft;
                break;
            default:
                break;
            }
        }
    }
};

// The text an input method composes in a paragraph, as the paragraph's own layout holds it: where it stands
// and how long it is (none: 0). Laid out, it stands between the paragraph's characters.
struct Composed {
    explicit Composed(const QTextBlock& block)
    {
        const QTextLayout* own = block.isValid() ? block.layout() : nullptr;
        if (own && !own->preeditAreaText().isEmpty()) {
            // An edit made while it composes leaves its place as it was, which may now lie past the
            // paragraph's end: it then stands at the end.
            at = std::clamp(own->preeditAreaPosition(), 0, block.length() - 1);
            length = int(own->preeditAreaText().size());
        }
    }

    // A place in the paragraph's text as laid out; the composed text's own place is the caret's within it.
    int laid(int place, int cursor) const
    {
        if (length == 0 || place < at)
            return place;
        return place > at ? place + length : at + std::clamp(cursor, 0, length);
    }
    // A place as laid out in the paragraph's text; within the composed text, where it stands.
    int inText(int place) const
    {
        if (length == 0 || place <= at)
            return place;
        return place >= at + length ? place - length : at;
    }

    int at = 0;
    int length = 0;
};

int laidLength(const QTextBlock& block)
{
    return block.length() - 1 + Composed(block).length;
}

} // namespace

// The line starts of one paragraph measured so far, relative to it; the last one's end is not yet known
// unless the paragraph is measured whole.
struct TextAreaLines::Measured : QTextBlockUserData {
    QList<int> starts{0};
    bool whole = false;
    std::optional<Qt::LayoutDirection> direction;
};

TextAreaLines::TextAreaLines(QTextDocument* document, const DocumentText* text) : _document(document), _text(text)
{
}

void TextAreaLines::setFont(const QFont& font)
{
    _font = font;
    const QFontMetricsF metrics(font);
    _lineHeight = metrics.lineSpacing();
    _averageCharacter = std::max<qreal>(1, metrics.averageCharWidth());
    forgetAll();
}

void TextAreaLines::setWidth(int width)
{
    width = std::max(1, width);
    if (width == _width)
        return;
    _width = width;
    forgetAll();
}

void TextAreaLines::forgetAll()
{
    for (QTextBlock block = _document->begin(); block.isValid(); block = block.next()) {
        if (auto* lines = static_cast<Measured*>(block.userData())) {
            *lines = Measured();
            recount(block, *lines);
        }
    }
}

int TextAreaLines::count() const
{
    const QTextBlock last = _document->lastBlock();
    return last.firstLineNumber() + last.lineCount();
}

TextAreaLines::Measured& TextAreaLines::of(const QTextBlock& block)
{
    auto* lines = static_cast<Measured*>(block.userData());
    if (!lines) {
        lines = new Measured;
        QTextBlock(block).setUserData(lines);
    }
    return *lines;
}

void TextAreaLines::recount(const QTextBlock& block, const Measured& lines)
{
    int count = int(lines.starts.size());
    if (!lines.whole) {
        const int rest = laidLength(block) - lines.starts.last();
        count += std::max(0, int(std::ceil(rest * _averageCharacter / _width)) - 1);
    }
    QTextBlock(block).setLineCount(std::max(1, count));
}

template <class Enough> void TextAreaLines::measure(const QTextBlock& block, Measured& lines, int width, Enough enough)
{
    const int length = laidLength(block);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(directionOf(block));
    // Lines as long as those measured of the paragraph, else as the font's average character gives them.
    const qsizetype taken = lines.starts.size() - 1;
    const int perLine = taken > 0 ? int(lines.starts.last() / taken) : int(width / _averageCharacter);
    int window = length - lines.starts.last() <= kWindow
                     ? kWindow
                     : std::clamp(kFirstLines * perLine + kMargin, kLeastWindow, kWindow);
    while (!lines.whole && !enough()) {
        const int from = lines.starts.last();
        const int end = std::min(length, from + window);
        QTextLayout layout(laid(block, from, end), _font);
        layout.setTextOption(option);
        layout.beginLayout();
        bool took = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const int next = from + line.textStart() + line.textLength();
            // A line that ends where it began (nothing left to lay out) ends the paragraph too: its start
            // taken again would be taken for ever.
            if (next >= length || next <= from) {
                lines.whole = true;
                took = true;
                break;
            }
            if (end < length && next > end - kMargin)
                break;
            lines.starts.append(next);
            took = true;
        }
        layout.endLayout();
        window = took ? std::min(kWindow, window * 2) : window * 4;
    }
}

TextAreaLines::Line TextAreaLines::lineOf(const QTextBlock& block, const Measured& lines, int index) const
{
    const Composed composed(block);
    const int start = lines.starts[index];
    const int end = index + 1 < lines.starts.size() ? lines.starts[index + 1] : laidLength(block);
    return {block.position() + composed.inText(start), block.position() + composed.inText(end),
            block.firstLineNumber() + index, start, end};
}

QString TextAreaLines::laid(const QTextBlock& block, int from, int to) const
{
    const int at = block.position();
    const Composed composed(block);
    if (composed.length == 0)
        return _text->characters(at + from, at + to);
    const int after = composed.at + composed.length;
    QString out;
    out.reserve(to - from);
    if (from < composed.at)
        out += _text->characters(at + from, at + std::min(to, composed.at));
    const int first = std::clamp(from - composed.at, 0, composed.length);
    out += QStringView(block.layout()->preeditAreaText())
               .mid(first, std::clamp(to - composed.at, 0, composed.length) - first);
    if (to > after)
        out += _text->characters(at + std::max(from, after) - composed.length, at + to - composed.length);
    return out;
}

QTextBlock TextAreaLines::blockOf(const Line& line) const
{
    return _document->findBlock(std::clamp(line.from, 0, _document->characterCount() - 1));
}

QString TextAreaLines::text(const Line& line) const
{
    return laid(blockOf(line), line.start, line.end);
}

int TextAreaLines::column(const Line& line, int position) const
{
    const QTextBlock block = blockOf(line);
    return Composed(block).laid(position - block.position(), _preeditCursor) - line.start;
}

int TextAreaLines::position(const Line& line, int column) const
{
    const QTextBlock block = blockOf(line);
    return block.position() + Composed(block).inText(line.start + column);
}

bool TextAreaLines::endsParagraph(const Line& line) const
{
    return line.end == laidLength(blockOf(line));
}

TextAreaLines::Line TextAreaLines::lineAt(int position)
{
    position = std::clamp(position, 0, _document->characterCount() - 1);
    const QTextBlock block = _document->findBlock(position);
    Measured& lines = of(block);
    const int at = Composed(block).laid(position - block.position(), _preeditCursor);
    measure(block, lines, _width, [&] { return lines.starts.last() > at; });
    recount(block, lines);
    const auto after = std::upper_bound(lines.starts.begin(), lines.starts.end(), at);
    return lineOf(block, lines, int(after - lines.starts.begin()) - 1);
}

TextAreaLines::Line TextAreaLines::lineNumbered(int number)
{
    // Measuring a paragraph may find it fewer lines than estimated: the number then falls further on.
    for (;;) {
        number = std::clamp(number, 0, std::max(0, count() - 1));
        const QTextBlock block = _document->findBlockByLineNumber(number);
        Measured& lines = of(block);
        const int index = number - block.firstLineNumber();
        measure(block, lines, _width, [&] { return lines.starts.size() > index + 1; });
        recount(block, lines);
        if (index < lines.starts.size() || !block.next().isValid())
            return lineOf(block, lines, std::min(index, int(lines.starts.size()) - 1));
    }
}

bool TextAreaLines::fitsIn(int most, int width)
{
    int counted = 0;
    for (QTextBlock block = _document->begin(); block.isValid() && counted <= most; block = block.next()) {
        Measured lines;
        measure(block, lines, std::max(1, width), [&] { return counted + lines.starts.size() > most; });
        counted += int(lines.starts.size());
    }
    return counted <= most;
}

void TextAreaLines::changed(int position, int, int added)
{
    for (QTextBlock block = _document->findBlock(position); block.isValid() && block.position() <= position + added;
         block = block.next()) {
        if (auto* lines = static_cast<Measured*>(block.userData())) {
            // The line before the edit too: a word may move up into it.
            const int at = Composed(block).laid(position - block.position(), 0);
            const auto after = std::upper_bound(lines->starts.begin(), lines->starts.end(), at);
            lines->starts.resize(std::max<qsizetype>(1, after - lines->starts.begin() - 1));
            lines->whole = false;
            lines->direction.reset();
        }
        recount(block, of(block));
    }
}

Qt::LayoutDirection TextAreaLines::directionOf(const QTextBlock& block)
{
    if (!block.isValid())
        return Qt::LeftToRight;
    Measured& lines = of(block);
    if (lines.direction)
        return *lines.direction;
    const QStringView text = QStringView(_text->text()).mid(block.position(), block.length() - 1);
    const QTextLayout* own = block.layout();
    const QString preedit = own->preeditAreaText();
    if (text.isEmpty() && preedit.isEmpty())
        return QGuiApplication::inputMethod()->inputDirection();
    FirstStrong first;
    const qsizetype at =
        preedit.isEmpty() ? text.size() : std::clamp<qsizetype>(own->preeditAreaPosition(), 0, text.size());
    first.read(text.first(at));
    first.read(preedit);
    first.read(text.sliced(at));
    lines.direction = first.direction.value_or(Qt::LeftToRight);
    return *lines.direction;
}

} // namespace qb
