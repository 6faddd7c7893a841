/*
 * Joins the parts of a plain text editor: Qt's events arrive here and go to the part that handles
 * them, while this class keeps the document, the one cursor and the read-only flag they share. A
 * document change comes back through contentsChanged, which updates the lines and then the view. A
 * cursor change follows one pattern: note the old position and anchor, change _cursor, then call
 * moved(), which sends the signals and tells accessibility and the view. What a composing input
 * method has put in is dropped before the text is replaced or stepped back.
 */
#include "desktop_kit/text_area/text_area_editor.h"

#include "desktop_kit/text_area/document_text.h"
#include "desktop_kit/text_area/text_area_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>

namespace qb {

namespace {

// The document's own layout, which lays nothing out: the editor wraps only what it shows (TextAreaLines),
// and the cursor's moves need no lines but those it asks the editor for.
class UnlaidLayout : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;

    void draw(QPainter*, const PaintContext&) override {}
    // -1 is Qt's answer for no hit; real hit tests go through the editor's _geometry.
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    // Edits reach the editor by the document's contentsChange signal instead.
    void documentChanged(int, int, int) override {}
};

QString controlText(const char* text)
{
    // Uses the translation context of Qt's own text control, so the labels appear in the language
    // of Qt's translations.
    return QCoreApplication::translate("QWidgetTextControl", text);
}

} // namespace

// _lines, _cursor and _typing are built from _document and _text, so the class must declare those
// two first: members are initialized in the order of declaration, whatever this list says.
TextAreaEditor::TextAreaEditor()
    : _document(new QTextDocument(this)), _text(DocumentText::of(_document)), _lines(_document, _text),
      _cursor(_document), _typing(_document), _geometry(*this), _view(*this), _caret(*this), _keys(*this),
      _inputMethod(*this), _edgeScroll(*this), _pointer(*this), _clipboard(*this), _drop(*this)
{
    // Set before any text goes in, so that Qt's default layout never lays out a paragraph. The
    // document owns it as its parent.
    _document->setDocumentLayout(new UnlaidLayout(_document));
    installTextAreaAccessible();
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    _lines.setFont(font());
    // contentsChange comes first, with the place and the counts the lines need; contentsChanged
    // follows, so whoever hears textChanged finds the lines already told of the edit.
    connect(_document, &QTextDocument::contentsChange, this, &TextAreaEditor::contentsChanged);
    connect(_document, &QTextDocument::contentsChanged, this, &TextAreaEditor::textChanged);
    connect(_document, &QTextDocument::cursorPositionChanged, this, [this](const QTextCursor& cursor) {
        // The document sends this for other cursors that edit it as well; only the editor's own,
        // or a copy still sharing its state, is reported.
        if (cursor.isCopyOf(_cursor))
            Q_EMIT cursorPositionChanged();
    });
}

QString TextAreaEditor::toPlainText() const
{
    return _text->text();
}

void TextAreaEditor::setPlainText(const QString& text)
{
    // Ended while the paragraph it composes in still exists.
    _inputMethod.drop();
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    const bool undo = _document->isUndoRedoEnabled();
    // Turning undo off also clears the recorded steps, which would not fit the new text, and keeps
    // the load itself from becoming a step. The earlier setting is then put back.
    _document->setUndoRedoEnabled(false);
    _document->setPlainText(text);
    _document->setUndoRedoEnabled(undo);
    _cursor = QTextCursor(_document);
    // Reported whatever it was before: the new text's insertion moved it meanwhile.
    moved(oldPosition, oldAnchor, true);
    // moved() sends this only when the position differs, so a caret at 0 both before and after
    // would otherwise go unreported.
    Q_EMIT cursorPositionChanged();
    ensureCursorVisible();
}

void TextAreaEditor::setTextCursor(const QTextCursor& cursor)
{
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    _cursor = cursor;
    // Shown at once at its new place, even if the blink was in its off phase.
    _caret.setOn(hasFocus() && !_readOnly);
    // The x kept for the caret belongs to the place it has left.
    _keys.forgetX();
    moved(oldPosition, oldAnchor);
    ensureCursorVisible();
}

void TextAreaEditor::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode)
{
    // Moved as a copy, so that setTextCursor still finds the old place in _cursor to compare with.
    QTextCursor cursor = _cursor;
    cursor.movePosition(operation, mode);
    setTextCursor(cursor);
}

void TextAreaEditor::setPlaceholderText(const QString& text)
{
    _placeholder = text;
    viewport()->update();
}

void TextAreaEditor::setReadOnly(bool readOnly)
{
    _readOnly = readOnly;
    // Without the focus there is no blink to change; focusInEvent looks at the flag when the focus
    // comes.
    if (hasFocus())
        _caret.setBlinks(!readOnly);
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    viewport()->update();
}

// The old values must be read before _cursor changes, as nothing else remembers them. With
// forceSelection, selectionChanged goes out even where the comparison finds no difference.
void TextAreaEditor::moved(int oldPosition, int oldAnchor, bool forceSelection)
{
    if (_cursor.position() != oldPosition) {
        Q_EMIT cursorPositionChanged();
        if (QAccessible::isActive()) {
            QAccessibleTextCursorEvent event(this, _cursor.position());
            QAccessible::updateAccessibility(&event);
        }
    }
    const bool wasSelected = oldPosition != oldAnchor;
    // A selection has changed when it appears, goes, or has either end moved. A bare caret going
    // from 4 to 9 has none before or after, so only cursorPositionChanged is sent.
    if (forceSelection || wasSelected != _cursor.hasSelection() ||
        (_cursor.hasSelection() && (_cursor.position() != oldPosition || _cursor.anchor() != oldAnchor))) {
        Q_EMIT selectionChanged();
        if (QAccessible::isActive()) {
            QAccessibleTextSelectionEvent event(this, _cursor.anchor(), _cursor.position());
            QAccessible::updateAccessibility(&event);
        }
    }
    _view.moved(oldPosition, oldAnchor);
    updateMicroFocus();
}

void TextAreaEditor::contentsChanged(int position, int removed, int added)
{
    // Assistive technology hears what changed, as from the stock editor: the text put in, and as many
    // characters as went.
    if (QAccessible::isActive()) {
        // The count of added characters may take in the document's closing paragraph mark, which
        // the text does not hold: with "abc" put in at 0 and 4 reported, the end is held to 3.
        const int end = std::min<int>(position + added, int(_text->text().size()));
        // The larger of the two keeps the range from running backwards when the position lies past
        // the text's end.
        const QString put = _text->text(position, std::max(position, end));
        // The removed characters can no longer be read from the document, so spaces stand in for
        // them: the length is right, the content is not.
        const QString gone(removed, u' ');
        // Nothing removed is an insertion, nothing put in a removal, and both together one update,
        // so a replacement is heard as a single change.
        if (removed == 0) {
            QAccessibleTextInsertEvent event(this, position, put);
            QAccessible::updateAccessibility(&event);
        } else if (put.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, position, gone);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(this, position, gone, put);
            QAccessible::updateAccessibility(&event);
        }
    }
    // The lines take the change before the view, which shows them.
    _lines.changed(position, removed, added);
    _view.changed(position, removed, added);
    updateMicroFocus();
}

// --- geometry and display

QRect TextAreaEditor::cursorRect(const QTextCursor& cursor) const
{
    // Only the position counts: for a selection this is the rect at its caret end, not at its
    // anchor.
    return _geometry.caretRect(cursor.position());
}

QTextCursor TextAreaEditor::cursorForPosition(const QPoint& point) const
{
    QTextCursor out(_document);
    _text->place(out, _geometry.position(point));
    return out;
}

void TextAreaEditor::ensureCursorVisible()
{
    _view.ensureCursorVisible();
}

int TextAreaEditor::linesUpTo(int most)
{
    return _view.linesUpTo(most);
}

// The distances are ignored: the view works from the new scroll position and the viewport is
// repainted whole.
void TextAreaEditor::scrollContentsBy(int, int)
{
    _view.scrolled();
    viewport()->update();
    // The caret moved on screen: an input method's window follows it.
    updateMicroFocus();
}

void TextAreaEditor::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Listeners hear of it only when refit() says the fit changed, but the input method follows
    // any resize.
    if (_view.refit())
        Q_EMIT rewrapped();
    _inputMethod.follow();
}

void TextAreaEditor::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The type is tested first, so other changes do not cause a refit.
    if (event->type() == QEvent::FontChange && _view.refit()) {
        Q_EMIT rewrapped();
        _inputMethod.follow();
    }
    // Once another window is active the button's release may not arrive here, and the repeated
    // scroll would run on.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        _edgeScroll.stop();
}

void TextAreaEditor::paintEvent(QPaintEvent* event)
{
    _view.paint(event->rect());
}

void TextAreaEditor::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    _caret.setOn(!_readOnly);
    if (!_readOnly)
        _caret.setBlinks(true);
    viewport()->update();
}

void TextAreaEditor::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // setBlinks stops the timer and puts the caret out, but returns early if the blink was already
    // off; setOn covers that case.
    _caret.setBlinks(false);
    _caret.setOn(false);
    viewport()->update();
}

// --- events, each to the part whose job it is

bool TextAreaEditor::event(QEvent* event)
{
    // A new parent brings new ancestors, and it is their events that eventFilter passes to the
    // input method.
    if (event->type() == QEvent::ParentChange)
        _inputMethod.watchAncestors();
    // Accepting the override makes Qt deliver the key as an ordinary press to the editor, rather
    // than trigger a shortcut of the window with the same keys.
    if (event->type() == QEvent::ShortcutOverride && !_readOnly) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TextAreaKeys::isShortcut(key)) {
            key->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool TextAreaEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The input method only looks at the event; whether it goes on to the watched object is left
    // to the base class.
    _inputMethod.watched(watched, event);
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TextAreaEditor::keyPressEvent(QKeyEvent* event)
{
    _keys.press(event);
}

void TextAreaEditor::inputMethodEvent(QInputMethodEvent* event)
{
    _inputMethod.event(event);
}

QVariant TextAreaEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return _inputMethod.query(query);
}

QVariant TextAreaEditor::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    return _inputMethod.query(query, argument);
}

void TextAreaEditor::mousePressEvent(QMouseEvent* event)
{
    _pointer.press(event);
}

void TextAreaEditor::mouseMoveEvent(QMouseEvent* event)
{
    _pointer.move(event);
}

void TextAreaEditor::mouseReleaseEvent(QMouseEvent* event)
{
    _pointer.release(event);
}

void TextAreaEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    _pointer.doubleClick(event);
}

void TextAreaEditor::dragEnterEvent(QDragEnterEvent* event)
{
    _drop.enter(event);
}

void TextAreaEditor::dragMoveEvent(QDragMoveEvent* event)
{
    _drop.move(event);
}

void TextAreaEditor::dragLeaveEvent(QDragLeaveEvent*)
{
    _drop.leave();
}

void TextAreaEditor::dropEvent(QDropEvent* event)
{
    _drop.drop(event);
}

// --- undo, the clipboard and the menu

void TextAreaEditor::undo()
{
    step(false);
}

void TextAreaEditor::redo()
{
    step(true);
}

void TextAreaEditor::step(bool redo)
{
    // What an input method composes would stay laid out in a paragraph the step may shorten or take away; an
    // undo or redo ends it whether or not there is a step to take.
    _inputMethod.drop();
    if (redo ? !_document->isRedoAvailable() : !_document->isUndoAvailable())
        return;
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    // Inside an edit block, the cursor the step places is not laid out for its x (the editor keeps it): the
    // step's change is reported as the block ends.
    QTextCursor opener(_document);
    opener.beginEditBlock();
    if (redo)
        _document->redo(&_cursor);
    else
        _document->undo(&_cursor);
    // The lines and the view learn of the step here, so moved() and the scrolling below work with
    // the text as it now stands.
    opener.endEditBlock();
    moved(oldPosition, oldAnchor);
    // The step reports the caret where its edit leaves it, before the cursor is put where the step began.
    if (_cursor.position() == oldPosition)
        Q_EMIT cursorPositionChanged();
    ensureCursorVisible();
}

void TextAreaEditor::copy()
{
    _clipboard.copy();
}

void TextAreaEditor::cut()
{
    _clipboard.cut();
}

void TextAreaEditor::paste()
{
    _clipboard.pasteFrom(QClipboard::Clipboard);
}

void TextAreaEditor::selectAll()
{
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    // As QTextCursor::select(Document) moves it, without laying out the last paragraph for the cursor's x.
    _text->place(_cursor, 0);
    // characterCount includes the closing paragraph mark: "abc" counts 4 and its last place is 3,
    // while an empty document counts 1 and gives 0.
    _text->place(_cursor, _document->characterCount() - 1, QTextCursor::KeepAnchor);
    // Forced, so selectionChanged goes out even when everything was selected already.
    moved(oldPosition, oldAnchor, true);
}

// Each call builds a new menu, whose enabled states are those of the moment. The editor is its
// parent, so it lives as long as the editor unless the caller has it deleted sooner.
QMenu* TextAreaEditor::createStandardContextMenu()
{
    auto* menu = new QMenu(this);
    // As the stock menu: each action with its shortcut, unless the application hides them, and its icon
    // from the desktop's theme.
    const bool shortcuts = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    const auto add = [&](const char* text, const char* name, const char* icon, QKeySequence::StandardKey key,
                         bool enabled, auto slot) {
        QString label = controlText(text);
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        // The shortcut is only text after a tab, which the menu sets in its own column. It is not
        // given to the action, so the keys stay with the editor's key handling.
        if (shortcuts && !shortcut.isEmpty())
            label += u'\t' + shortcut;
        QAction* action = menu->addAction(label, this, slot);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        if (const QIcon themed = QIcon::fromTheme(QLatin1String(icon)); !themed.isNull())
            action->setIcon(themed);
    };
    const bool selected = _cursor.hasSelection();
    // A read-only editor's menu is left with Copy and Select All.
    if (!_readOnly) {
        add("&Undo", "edit-undo", "edit-undo", QKeySequence::Undo, _document->isUndoAvailable(), &TextAreaEditor::undo);
        add("&Redo", "edit-redo", "edit-redo", QKeySequence::Redo, _document->isRedoAvailable(), &TextAreaEditor::redo);
        menu->addSeparator();
        add("Cu&t", "edit-cut", "edit-cut", QKeySequence::Cut, selected, &TextAreaEditor::cut);
    }
    add("&Copy", "edit-copy", "edit-copy", QKeySequence::Copy, selected, &TextAreaEditor::copy);
    if (!_readOnly) {
        // The clipboard may offer no data, so the pointer is tested before its text is asked for.
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        add("&Paste", "edit-paste", "edit-paste", QKeySequence::Paste, clipboard && !clipboard->text().isEmpty(),
            &TextAreaEditor::paste);
        // UnknownKey has no text, so Delete shows no shortcut. The old place is read when the
        // action is chosen, since the cursor may have moved after the menu was built.
        add("Delete", "edit-delete", "edit-delete", QKeySequence::UnknownKey, selected, [this] {
            const int oldPosition = _cursor.position();
            const int oldAnchor = _cursor.anchor();
            _typing.removeSelected(_cursor);
            moved(oldPosition, oldAnchor);
        });
    }
    menu->addSeparator();
    add("Select All", "select-all", "edit-select-all", QKeySequence::SelectAll, !_document->isEmpty(),
        &TextAreaEditor::selectAll);
    return menu;
}

void TextAreaEditor::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup() returns while the menu is still open, so the menu deletes itself on closing;
    // otherwise each opening would leave one behind under the editor.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Asked for by the keyboard, the menu opens at the caret.
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // Scrolled first, as the caret's rect depends on the scroll position and might lie outside
        // the viewport.
        ensureCursorVisible();
        at = viewport()->mapToGlobal(cursorRect().center());
    }
    menu->popup(at);
}

} // namespace qb
