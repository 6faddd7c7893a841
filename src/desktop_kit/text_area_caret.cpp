#include "desktop_kit/text_area_caret.h"

#include "desktop_kit/text_area_editor.h"

#include <QGuiApplication>
#include <QStyle>
#include <QStyleHints>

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
            _editor.viewport()->update();
            return std::nullopt;
        });
    }
    _on = _blinks;
    _editor.viewport()->update();
}

} // namespace qb
