#include "desktop_kit/text_area/text_area_caret.h"

#include "desktop_kit/text_area/text_area_editor.h"

#include <QGuiApplication>
#include <QStyle>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextLayout>

namespace qb {

TextAreaCaret::TextAreaCaret(TextAreaEditor& editor) : _editor(editor)
{
    QObject::connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, &editor, [this] {
        if (_blinks)
            restart();
    });
}

void TextAreaCaret::setBlinks(bool blinks)
{
    if (_blinks == blinks)
        return;
    _blinks = blinks;
    restart();
}

// The caret's rect, with room for the marks of a paragraph's direction drawn beside it; while an input
// method composes, the caret stands in its text: the whole line.
QRect TextAreaCaret::area(int position) const
{
    const QRect caret = _editor._geometry.caretRect(position);
    const QTextLayout* own = _editor._document->findBlock(position).layout();
    if (own && !own->preeditAreaText().isEmpty())
        return QRect(0, caret.y(), _editor.viewport()->width(), caret.height());
    return caret.adjusted(-4, -1, 4, 1);
}

// As the stock editors: half the flash time on, half off; none below two milliseconds, when the caret
// stays on.
void TextAreaCaret::restart()
{
    _blink.stop();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (_blinks && flash >= 2) {
        _blink.start(&_editor, std::chrono::milliseconds(flash / 2), [this] {
            _on = !_on;
            if (_editor._cursor.hasSelection())
                _on &= _editor.style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected) != 0;
            _editor.viewport()->update(area(_editor._cursor.position()));
            return std::nullopt;
        });
    }
    _on = _blinks;
    _editor.viewport()->update();
}

} // namespace qb
