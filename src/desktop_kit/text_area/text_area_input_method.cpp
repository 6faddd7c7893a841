#include "desktop_kit/text_area/text_area_input_method.h"

#include "desktop_kit/text_area/document_text.h"
#include "desktop_kit/text_area/text_area_editor.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QTextBlock>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <optional>

namespace qb {

namespace {

// Characters of a paragraph an input method is told of on each side of the caret.
constexpr int kSurrounding = 1000;
// Characters it is told before or after the caret unless it asks for another length, as by the stock editor.
constexpr int kBeside = 1024;

} // namespace

bool TextAreaInputMethod::composing() const
{
    return !_editor._cursor.block().layout()->preeditAreaText().isEmpty();
}

void TextAreaInputMethod::clear()
{
    const QTextBlock block = _editor._cursor.block();
    QTextLayout* own = block.layout();
    // An edit since may have left the composed text's place past its paragraph's end.
    const int at = block.position() + std::clamp(own->preeditAreaPosition(), 0, block.length() - 1);
    // In an edit block, as the stock editor takes it out: outside one, the document would hold the paragraph's
    // change back and report it merged into the range of the next edit.
    QTextCursor edit(_editor._document);
    edit.beginEditBlock();
    own->setPreeditArea(-1, QString());
    own->clearFormats();
    edit.endEditBlock();
    _editor._lines.setPreeditCursor(0);
    _editor._lines.changed(at, 0, 0);
}

std::pair<int, int> TextAreaInputMethod::surrounding() const
{
    // A window of the paragraph round the caret, rather than a copy of a paragraph of megabytes.
    const QTextCursor& cursor = _editor._cursor;
    const QTextBlock block = cursor.block();
    return {std::max(block.position(), cursor.position() - kSurrounding),
            std::min(block.position() + block.length() - 1, cursor.position() + kSurrounding)};
}

// As the stock editor: what is typed over goes, the commit takes the place of what it replaces, a selection
// is set where the input method says (counted, as everything it is told, from the start of the surrounding
// text it was told of), and the composed text stands at the caret.
void TextAreaInputMethod::event(QInputMethodEvent* event)
{
    if (_editor._readOnly) {
        event->ignore();
        return;
    }
    QTextCursor& cursor = _editor._cursor;
    const bool input = !event->commitString().isEmpty() ||
                       event->preeditString() != cursor.block().layout()->preeditAreaText() ||
                       event->replacementLength() > 0;
    if (!input && event->attributes().isEmpty()) {
        event->ignore();
        return;
    }
    const int oldPosition = cursor.position();
    const int oldAnchor = cursor.anchor();
    const int base = surrounding().first;
    const bool wasComposing = composing();
    cursor.beginEditBlock();
    if (input) {
        // Out before the edit, so the lines never count it where the text moved.
        if (wasComposing)
            clear();
        cursor.removeSelectedText();
    }
    QTextBlock block;
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->commitString().endsWith(QChar::LineFeed))
            block = cursor.block();
        QTextCursor commit = cursor;
        commit.setPosition(commit.position() + event->replacementStart());
        commit.setPosition(commit.position() + event->replacementLength(), QTextCursor::KeepAnchor);
        commit.insertText(event->commitString());
        _editor._typing.committed(event->commitString(), commit.position());
    }
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            const int from = base + attribute.start;
            cursor.setPosition(from);
            cursor.setPosition(from + attribute.length, QTextCursor::KeepAnchor);
        }
    }
    if (!block.isValid())
        block = cursor.block();
    QTextLayout* own = block.layout();
    const int at = cursor.position() - block.position();
    if (input)
        own->setPreeditArea(at, event->preeditString());
    int preeditCursor = int(event->preeditString().size());
    _hideCaret = false;
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor = attribute.start;
            _hideCaret = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                formats.append({at + attribute.start, attribute.length, format});
        }
    }
    std::stable_sort(formats.begin(), formats.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    own->setFormats(formats);
    _editor._lines.setPreeditCursor(preeditCursor);
    if (input)
        _editor._lines.changed(cursor.position(), 0, 0);
    cursor.endEditBlock();
    _editor.moved(oldPosition, oldAnchor);
    _editor.ensureCursorVisible();
}

void TextAreaInputMethod::commit()
{
    if (!composing())
        return;
    QGuiApplication::inputMethod()->commit();
    if (!composing())
        return;
    clear();
    _hideCaret = false;
    _editor.viewport()->update();
    _editor.updateMicroFocus();
}

void TextAreaInputMethod::drop()
{
    _hideCaret = false;
    if (!composing())
        return;
    clear();
    QGuiApplication::inputMethod()->reset();
    _editor.viewport()->update();
    _editor.updateMicroFocus();
}

bool TextAreaInputMethod::takesPointer(QMouseEvent* event)
{
    if (!composing())
        return false;
    const TextAreaGeometry& geometry = _editor._geometry;
    const TextAreaLines::Line line = geometry.lineAtY(event->position().y());
    const QTextBlock block = _editor._cursor.block();
    if (_editor._document->findBlock(line.from) != block)
        return false;
    const int into = line.start + geometry.columnAt(line, event->position().x()) -
                     std::clamp(block.layout()->preeditAreaPosition(), 0, block.length() - 1);
    if (into < 0 || into > block.layout()->preeditAreaText().size())
        return false;
    if (event->type() == QEvent::MouseButtonRelease)
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, into);
    event->accept();
    return true;
}

void TextAreaInputMethod::follow()
{
    if (QGuiApplication::focusObject() != &_editor)
        return;
    // Where the field stands in its window, as a widget tells it when it moves itself.
    QTransform transform;
    const QPoint at = _editor.mapTo(_editor.window(), QPoint());
    transform.translate(at.x(), at.y());
    QInputMethod* method = QGuiApplication::inputMethod();
    method->setInputItemTransform(transform);
    method->setInputItemRectangle(_editor.rect());
    _editor.updateMicroFocus(Qt::ImCursorRectangle);
}

void TextAreaInputMethod::watchAncestors()
{
    for (const QPointer<QWidget>& ancestor : _ancestors) {
        if (ancestor)
            ancestor->removeEventFilter(&_editor);
    }
    _ancestors.clear();
    for (QWidget* ancestor = _editor.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(&_editor);
        _ancestors.emplace_back(ancestor);
    }
}

void TextAreaInputMethod::watched(QObject* object, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ParentChange && type != QEvent::Move) ||
        std::none_of(_ancestors.begin(), _ancestors.end(),
                     [&](const QPointer<QWidget>& ancestor) { return ancestor.data() == object; }))
        return;
    if (type == QEvent::ParentChange)
        watchAncestors();
    else
        follow();
}

// The document's own characters, as the stock editor tells them and as the lines are laid out: a line separator
// and a no-break space are told as they stand in the paragraph. Before and after the caret, paragraphs
// whole (each within a window of the text next to the caret) on lines of their own until `length`
// characters are told; a paragraph too long for the window is told only within it.
QString TextAreaInputMethod::before(int length) const
{
    const DocumentText* text = _editor._text;
    const int caret = _editor._cursor.position();
    const int from = surrounding().first;
    QTextBlock block = _editor._cursor.block();
    QStringList parts{text->characters(from, caret)};
    if (from == block.position()) {
        for (int told = caret - from; told < length && block.previous().isValid(); told += block.length()) {
            block = block.previous();
            const int end = block.position() + block.length() - 1;
            parts.prepend(text->characters(std::max(block.position(), end - kSurrounding), end));
        }
    }
    return parts.join(u'\n');
}

QString TextAreaInputMethod::after(int length) const
{
    const DocumentText* text = _editor._text;
    const int to = surrounding().second;
    QTextBlock block = _editor._cursor.block();
    QString out = text->characters(_editor._cursor.position(), to);
    if (to == block.position() + block.length() - 1) {
        for (block = block.next(); out.size() < length && block.isValid(); block = block.next()) {
            out += u'\n';
            out += text->characters(block.position(), block.position() + std::min(block.length() - 1, kSurrounding));
        }
    }
    return out;
}

QVariant TextAreaInputMethod::query(Qt::InputMethodQuery query, const QVariant& argument) const
{
    const QTextCursor& cursor = _editor._cursor;
    const auto [from, to] = surrounding();
    // Asked of a point (in the widget, as the caret's rectangle is told), the place there.
    const std::optional<int> pointed = [&]() -> std::optional<int> {
        const QPointF point = argument.toPointF();
        if (point.isNull())
            return std::nullopt;
        return _editor._geometry.position(point - _editor.viewport()->pos());
    }();
    const int length = argument.isValid() ? argument.toInt() : kBeside;
    switch (query) {
    case Qt::ImEnabled:
        return !_editor._readOnly;
    case Qt::ImReadOnly:
        return _editor._readOnly;
    case Qt::ImCursorRectangle:
        return _editor.cursorRect().translated(_editor.viewport()->pos());
    case Qt::ImFont:
        return _editor.font();
    case Qt::ImCursorPosition:
        return pointed.value_or(cursor.position()) - from;
    case Qt::ImAnchorPosition:
        return cursor.anchor() - from;
    case Qt::ImSurroundingText:
        return _editor._text->characters(from, to);
    case Qt::ImCurrentSelection:
        return cursor.selectedText();
    case Qt::ImAbsolutePosition:
        return pointed.value_or(cursor.position());
    case Qt::ImTextBeforeCursor:
        return before(length);
    case Qt::ImTextAfterCursor:
        return after(length);
    case Qt::ImHints:
        return int(_editor.inputMethodHints());
    default:
        return _editor.QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace qb
