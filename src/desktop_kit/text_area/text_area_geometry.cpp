#include "desktop_kit/text_area/text_area_geometry.h"

#include "desktop_kit/text_area/document_text.h"
#include "desktop_kit/text_area/text_area_characters.h"
#include "desktop_kit/text_area/text_area_editor.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace qb {

namespace {

// Characters of a paragraph read at most on each side of a line for the directions about it.
constexpr int kDirectionContext = 256;

// From `at` towards `end`, a character at a time (`step` is 1 or -1): the place just past the nearest
// character of a strong direction, else `end`, or as far as the bound reaches.

int reachStrong(QStringView text, int at, int end, int step)
{
    for (int taken = 0; at != end && taken < kDirectionContext; ++taken) {
        const QChar c = text[step > 0 ? at : at - 1];
        at += step;
        if (c.isSurrogate())
            continue;
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL)
            break;
    }
    return at;
}

// Whether a character in `text` goes right to left or sets a direction of its own.
bool turns(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); i += TextAreaCharacters::units(text, i)) {
        switch (QChar::direction(TextAreaCharacters::codePointAt(text, i))) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

qreal TextAreaGeometry::top(const TextAreaLines::Line& line) const
{
    return line.number * _editor._lines.lineHeight() - _editor.verticalScrollBar()->value();
}

TextAreaLines::Line TextAreaGeometry::lineAtY(qreal y) const
{
    const qreal content = y + _editor.verticalScrollBar()->value();
    return _editor._lines.lineNumbered(std::max(0, int(std::floor(content / _editor._lines.lineHeight()))));
}

// A line is laid out with the text about it on each side up to the nearest character of a strong direction
// (within a bound), each part a line of the layout of its own: the directions of the line's characters are
// then resolved as in its whole paragraph. Only the line itself is seen; the text before it lies far to the
// left. In a paragraph that goes left to right, text with no character that goes right to left or sets a
// direction resolves left to right whatever stands about it: the line is laid out alone. The input
// method's text on it is drawn in the formats the input method gave it.
TextAreaGeometry::Laid TextAreaGeometry::layLine(const TextAreaLines::Line& line) const
{
    const QTextBlock block = _editor._lines.blockOf(line);
    const int blockEnd = block.position() + block.length() - 1;
    const DocumentText* followed = _editor._text;
    const int lineFrom = std::clamp(line.from, block.position(), blockEnd);
    const int lineTo = std::clamp(line.to, lineFrom, blockEnd);
    const Qt::LayoutDirection direction = _editor._lines.directionOf(block);
    const QString shown = _editor._lines.text(line);
    int from = reachStrong(followed->text(), lineFrom, block.position(), -1);
    int to = reachStrong(followed->text(), lineTo, blockEnd, 1);
    if (direction == Qt::LeftToRight && !turns(shown) &&
        !turns(QStringView(followed->text()).sliced(from, lineFrom - from)) &&
        !turns(QStringView(followed->text()).sliced(lineTo, to - lineTo))) {
        from = lineFrom;
        to = lineTo;
    }
    QString text;
    text.reserve(to - from + line.end - line.start + 2);
    if (from < lineFrom) {
        text += followed->characters(from, lineFrom);
        text += QChar::LineSeparator;
    }
    const int offset = int(text.size());
    text += shown;
    if (to > lineTo) {
        text += QChar::LineSeparator;
        text += followed->characters(lineTo, to);
    }
    QList<QTextLayout::FormatRange> formats;
    for (const QTextLayout::FormatRange& format : block.layout()->formats()) {
        const int start = std::max(format.start, line.start);
        const int end = std::min(format.start + format.length, line.end);
        if (start < end)
            formats.append({start - line.start + offset, end - start, format.format});
    }
    return {_rows.laid(text, offset, _editor.font(), direction, formats), offset};
}

qreal TextAreaGeometry::xOf(const TextAreaLines::Line& line, int position) const
{
    const Laid laid = layLine(line);
    return within(laid.row().cursorToX(_editor._lines.column(line, position) + laid.offset));
}

// As in the stock editor, a place past the width the lines wrap at (after the spaces a line ends in) stands
// at that width: the field never scrolls sideways.
qreal TextAreaGeometry::within(qreal x) const
{
    return std::clamp<qreal>(x, 0, _editor._lines.width());
}

int TextAreaGeometry::columnAt(const TextAreaLines::Line& line, qreal x) const
{
    const Laid laid = layLine(line);
    const int offset = laid.offset;
    const QTextLine row = laid.row();
    // The layout's line runs on over the separator before the text laid after the row.
    const int at = std::clamp(row.xToCursor(x) - offset, 0, line.end - line.start);
    // As the stock editor: right of a wrapped row's text (its spaces at the end left out) the place is a
    // whole character before the row's end, which is the next row's start: before the space it broke at,
    // or before its last character.
    if (!_editor._lines.endsParagraph(line) && x >= row.naturalTextWidth())
        return std::max(0, laid.layout->previousCursorPosition(at + offset) - offset);
    return at;
}

int TextAreaGeometry::positionAt(const TextAreaLines::Line& line, qreal x) const
{
    return _editor._lines.position(line, columnAt(line, x));
}

int TextAreaGeometry::position(QPointF point) const
{
    return positionAt(lineAtY(point.y()), point.x());
}

QRect TextAreaGeometry::caretRect(int position) const
{
    const TextAreaLines::Line line = _editor._lines.lineAt(position);
    const qreal x = xOf(line, position);
    return QRect(qFloor(x), qFloor(top(line)), 1, qCeil(_editor._lines.lineHeight()));
}

} // namespace qb
