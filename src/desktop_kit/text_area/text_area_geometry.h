#pragma once

#include "desktop_kit/text_area/text_area_lines.h"
#include "desktop_kit/text_area/text_area_rows.h"

#include <QPointF>
#include <QRect>
#include <QTextLayout>
#include <memory>

namespace qb {

class TextAreaEditor;

// Where the editor's text stands in its viewport: a line shown is laid out on its own, with the text about it
// that decides its characters' directions, and a point of the viewport maps to a place on the line under it.
class TextAreaGeometry {
public:
    // A line laid out: the layout's last line is the line shown, which starts at `offset` in its text.
    struct Laid {
        std::shared_ptr<const QTextLayout> layout;
        int offset = 0;

        QTextLine row() const { return layout->lineAt(layout->lineCount() - 1); }
    };

    explicit TextAreaGeometry(const TextAreaEditor& editor) : _editor(editor) {}

    // The line at a vertical offset in the viewport, and its top.
    TextAreaLines::Line lineAtY(qreal y) const;
    qreal top(const TextAreaLines::Line& line) const;
    // `line` laid out, with the part of the input method's text on it.
    Laid layLine(const TextAreaLines::Line& line) const;
    qreal xOf(const TextAreaLines::Line& line, int position) const;
    // An x of a line laid out, kept within the width the lines wrap at.
    qreal within(qreal x) const;
    // The place on a line nearest to `x`: as laid out, from the line's start, and in the text.
    int columnAt(const TextAreaLines::Line& line, qreal x) const;
    int positionAt(const TextAreaLines::Line& line, qreal x) const;
    // The place nearest to a point of the viewport.
    int position(QPointF point) const;
    // Where a caret at `position` stands in the viewport.
    QRect caretRect(int position) const;

private:
    const TextAreaEditor& _editor;
    mutable TextAreaRows _rows;
};

} // namespace qb
