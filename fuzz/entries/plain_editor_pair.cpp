/*
 * Drives the note field and a stock plain text editor through the same edits and tells where their
 * texts or selections come apart. A walk draws its choices from a function it is given, makes one
 * edit of them per step and has the pair apply it, to the stock editor first and to the field
 * second; the caller then asks the pair for a difference. Where the editors would part only
 * because they wrap lines differently, the edit is left out or the stock editor takes over the
 * field's caret. Text, selection, history and composition carry over between steps, so a step can
 * be repeated only after those before it. Apart from this, a watch thread ends the process when a
 * step announced to it does not return in time.
 */
#include "plain_editor_pair.h"

#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace qb {

namespace {

// A text told by its length, the place where it first differs from `other`, and what is around that.
std::string told(const QString& text, const QString& other)
{
    // When one text is the beginning of the other, the search stops at the shorter one's end and
    // that length is the place told.
    qsizetype at = 0;
    while (at < text.size() && at < other.size() && text[at] == other[at])
        ++at;
    // Sixteen units from eight before the place: for 20 they are 12 to 27. Near the start the
    // window begins at 0. Line breaks become bars to keep the message on one line.
    QString near = text.mid(std::max<qsizetype>(0, at - 8), 16);
    near.replace(u'\n', u'|');
    return std::to_string(text.size()) + " characters, at " + std::to_string(at) + " \"" + near.toStdString() + "\"";
}

} // namespace

// Each entry takes more than one UTF-16 unit, so an edit that counts units instead of characters
// can cut it apart. The walk picks by index: adding or moving an entry changes what a kept input
// does.
const QStringList& severalUnitCharacters()
{
    static const QStringList characters = {
        QStringLiteral("\u2764\ufe0f"),
        QStringLiteral("e\u0301"),
        QString::fromUtf8("\xF0\x9F\x98\x80"),
        QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"),
        QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"),
        QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"),
        QString::fromUtf8("\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xA5\xF3\xA0\x81\xAE\xF3\xA0"
                          "\x81\xA7\xF3\xA0\x81\xBF"),
    };
    return characters;
}

// One line without a break. Each word with its five digits and its blank is ten units, "word00000
// " the first, so the loop ends at exactly 12000 after word01199. note() counts on that length
// when it picks a place inside the line.
QString wordLine()
{
    QString out;
    for (int i = 0; out.size() < 12000; ++i)
        out += QStringLiteral("word%1 ").arg(i, 5, 10, QChar(u'0'));
    return out;
}

// --- input

void PlainEditorInput::key(QAbstractScrollArea* editor, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // sendEvent runs the handlers before it returns, so the edit is finished when the other editor
    // gets its turn or the two are compared, and the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(editor, &press);
}

// Composes and commits in one call. The commit replaces the units just before the caret: with
// replaced = 1 it starts at -1 and covers one unit, with 0 it only inserts. With an empty preedit
// the commit arrives on its own.
void PlainEditorInput::compose(QAbstractScrollArea* editor, const QString& preedit, const QString& commit, int replaced)
{
    if (!preedit.isEmpty()) {
        QInputMethodEvent composing(preedit,
                                    {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(preedit.size()), 1)});
        QCoreApplication::sendEvent(editor, &composing);
    }
    // This event carries no preedit text, so the composition ends with the commit.
    QInputMethodEvent done;
    done.setCommitString(commit, -replaced, replaced);
    QCoreApplication::sendEvent(editor, &done);
}

// Commits nothing, so the composition stays open across later events. An empty text takes it away
// again.
void PlainEditorInput::composing(QAbstractScrollArea* editor, const QString& text, int cursor,
                                 const QList<QInputMethodEvent::Attribute>& formats)
{
    QInputMethodEvent event(text, QList{QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1)} + formats);
    QCoreApplication::sendEvent(editor, &event);
}

// Looks only at the caret's paragraph, because a preedit text belongs to the layout of one block.
// One left behind in another paragraph is not seen here.
QString PlainEditorInput::composed(QAbstractScrollArea* editor)
{
    // What is not a QPlainTextEdit is taken for a TextAreaEditor without a further test, so no
    // third kind of editor may be passed.
    const auto* plain = qobject_cast<QPlainTextEdit*>(editor);
    const QTextCursor cursor = plain ? plain->textCursor() : static_cast<TextAreaEditor*>(editor)->textCursor();
    return cursor.block().layout()->preeditAreaText();
}

// Uses the clipboard of the whole program and replaces what it held.
void PlainEditorInput::paste(QAbstractScrollArea* editor, const QString& text)
{
    QApplication::clipboard()->setText(text);
    // Called by name, since the common base class has no paste. The name is looked up at run time,
    // so a renamed slot would not stop the build.
    QMetaObject::invokeMethod(editor, "paste");
}

// Sends the sequence a real drag makes, enter, move and drop, with the same data and point each
// time. The viewport gets the events, since the point is in its coordinates.
void PlainEditorInput::drop(TextAreaEditor* editor, QPoint at, const QString& text)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->viewport(), &move);
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->viewport(), &event);
}

void PlainEditorInput::pointerAt(QAbstractScrollArea* editor, QEvent::Type type, QPointF at, Qt::MouseButton button,
                                 Qt::KeyboardModifiers modifiers)
{
    // The buttons down once the event has happened: none after a release, the left one during a
    // move, else the one pressed. A move is caused by no button, so the event names none for it,
    // whatever was passed.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : type == QEvent::MouseMove        ? Qt::MouseButtons(Qt::LeftButton)
                                                                     : Qt::MouseButtons(button);
    QMouseEvent event(type, at, editor->viewport()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, modifiers);
    QCoreApplication::sendEvent(editor->viewport(), &event);
}

// Tells whether a menu opened, not whether the action ran: a missing or disabled action is passed
// over and the answer is still true.
bool PlainEditorInput::chooseFromMenu(QAbstractScrollArea* editor, const char* name)
{
    const QPoint at = editor->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(editor->viewport(), &event);
    // Relies on the editor showing its menu without waiting for it. A menu run with exec() would
    // hold sendEvent until it closed.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String(name) && action->isEnabled())
            action->trigger();
    }
    // A menu left open would still be the active popup when the next call looks for its own.
    menu->close();
    return true;
}

// Gives no point for a place scrolled out of view. The cursor is a separate one on the same
// document, so the editor's caret stays where it is.
std::optional<QPoint> PlainEditorInput::spot(TextAreaEditor* editor, int position)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    const QPoint at = editor->cursorRect(cursor).center();
    return editor->viewport()->rect().contains(at) ? std::optional(at) : std::nullopt;
}

// --- the pair

PlainEditorPair::PlainEditorPair(std::unique_ptr<QWidget> host) : _host(std::move(host))
{
    area = new KitTextArea(&controller, 1, 3, _host.get());
    area->show();
    area->ensurePolished();
    area->setGeometry(QRect(QPoint(20, 20), QSize(300, 120)));
    // Delivers the layout events that showing and sizing have posted, so that the inner editor's
    // size is settled before it is read below.
    QCoreApplication::sendPostedEvents();
    area->editor()->setFocus();
    // The same size does not make the two editors wrap alike, and the walk allows for that.
    stock.resize(area->editor()->size());
}

PlainEditorPair::~PlainEditorPair() = default;

TextAreaEditor* PlainEditorPair::own() const
{
    return area->editor();
}

// The program's text is written into the field only where it differs from the field's: the same text again
// moves the caret and keeps the edit history, in the stock editor too.
void PlainEditorPair::setText(const QString& text)
{
    controller.setText(text);
    if (stock.toPlainText() != text)
        stock.setPlainText(text);
    stock.moveCursor(QTextCursor::End);
}

// Places count UTF-16 units, and the anchor may lie after the caret. The first setPosition moves
// both ends, the second only the caret. The stock editor's cursor is a copy, which takes effect
// through setTextCursor.
void PlainEditorPair::select(int anchor, int caret)
{
    controller.setSelection(anchor, caret);
    QTextCursor cursor = stock.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    stock.setTextCursor(cursor);
}

// The order matters: the action of pressStep copies the field's caret to the stock editor during
// the field's turn, and a stock turn after that could move it away again.
void PlainEditorPair::both(const std::function<void(QAbstractScrollArea*)>& act)
{
    act(&stock);
    act(own());
}

// Puts the text in at a place instead of a point, so the stock editor's own wrapping has no say in
// where it lands. The edit block makes it one undo step. The text goes in beside a selection, not
// over it, and the caret ends up behind it with nothing selected.
void PlainEditorPair::stockDrop(int position, const QString& text)
{
    QTextCursor insertion(stock.document());
    insertion.setPosition(position);
    insertion.beginEditBlock();
    insertion.insertFragment(QTextDocumentFragment::fromPlainText(text));
    insertion.endEditBlock();
    stock.setTextCursor(insertion);
}

// Checks the field twice, through its controller and through the accessibility interface that a
// screen reader uses. No value means that both agree with the stock editor on text, anchor and
// caret; history and composition are not compared as such.
std::optional<std::string> PlainEditorPair::difference() const
{
    const QTextCursor cursor = stock.textCursor();
    const TextFieldValue expected{stock.toPlainText(), cursor.anchor(), cursor.position()};
    const TextFieldValue actual = controller.value();
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(own());
    QAccessibleTextInterface* text = read->textInterface();
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    const int caret = text->cursorPosition();
    // The interface gives the two ends of a selection without saying which is the anchor, so it is
    // the end where the caret is not: for 3 to 7 with the caret at 3 it is 7. Without a selection
    // it is the caret itself.
    const int anchor = text->selectionCount() == 0 ? caret : start == caret ? end : start;
    const TextFieldValue heard{read->text(QAccessible::Value), anchor, caret};
    if (actual == expected && heard == expected)
        return std::nullopt;
    return "the area holds " + told(actual.text, expected.text) + " selected " + std::to_string(actual.anchor) + "–" +
           std::to_string(actual.caret) + " (read as " + told(heard.text, expected.text) + " selected " +
           std::to_string(heard.anchor) + "–" + std::to_string(heard.caret) + "), the stock editor " +
           told(expected.text, actual.text) + " selected " + std::to_string(cursor.anchor()) + "–" +
           std::to_string(cursor.position());
}

// --- the walk

PlainEditorWalk::PlainEditorWalk(PlainEditorPair& pair, std::function<int(int)> below, Long lines)
    : _pair(pair), _below(std::move(below)), _lines(lines)
{
    // The clear button is switched on for the whole walk because one kind of step presses it. The
    // walk works on the caller's pair, which must outlive it.
    _pair.area->setClearable(true);
}

// One to six characters, so the result is not empty even when each choice comes out as 0; loops
// that build long texts from words depend on that. It can be much longer than six units, since
// about one character in five takes several.
QString PlainEditorWalk::word()
{
    const QStringList& several = severalUnitCharacters();
    QString out;
    for (int i = _below(6) + 1; i > 0; --i)
        out += _below(5) == 0 ? several[_below(int(several.size()))] : QString(QChar(u'a' + _below(26)));
    return out;
}

// Each word is followed by a blank or, only if `lines` is set, by a break about one time in six.
// With a count of 0 the text is empty.
QString PlainEditorWalk::words(int count, bool lines)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += word() + (lines && _below(6) == 0 ? u'\n' : u' ');
    return out;
}

// Begins with up to 29 words, so without a long line the note may be empty. The long kinds add
// thousands of units without a break, and then up to 19 words more.
QString PlainEditorWalk::note()
{
    QString out = words(_below(30), true);
    // The 40 words go in among the numbered ones without a break, so that the long line holds
    // characters of several units too.
    if (_lines == Long::words)
        out += wordLine().insert(_below(12000), words(40, false)) + u'\n' + words(_below(20), true);
    if (_lines == Long::letters) {
        // These are words without blanks between them, which leaves the wrapping no word ends to
        // use.
        QString letters;
        while (letters.size() < 6000)
            letters += word();
        out += letters + u'\n' + words(_below(20), true);
    }
    return out;
}

// Places near the ends of lines and near the thousands of long ones are where edits went wrong.
int PlainEditorWalk::place()
{
    const QString text = _pair.stock.toPlainText();
    const int size = int(text.size());
    if (_below(2) == 0) {
        // The start of a line: the unit after the break found, or -1 + 1 = 0 when there is none.
        const int line = int(text.lastIndexOf(u'\n', _below(size + 1) - 1)) + 1;
        // Within four units of the line's start or of 4000, 8000 or 12000 after it. For line = 10
        // the choices 1 and 6 give 10 + 4000 + 6 - 4 = 4012. A place outside the text is given up
        // for the plain draw below.
        const int at = line + 4000 * _below(4) + _below(9) - 4;
        if (at >= 0 && at <= size)
            return at;
    }
    return _below(size + 1);
}

// The place itself, or the start of the character it falls inside: a drop lands between characters.
int PlainEditorWalk::whole(int at)
{
    const QString text = _pair.stock.toPlainText();
    // Places outside the text go to its nearer end, and both ends are boundaries as they stand, so
    // the finder is asked only about places strictly inside.
    if (at <= 0 || at >= text.size())
        return std::clamp(at, 0, int(text.size()));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(at);
    // For a two-unit character at 6 and 7, place 7 goes back to 6.
    return graphemes.isAtBoundary() ? at : int(graphemes.toPreviousBoundary());
}

// The small part reaches from 20 before the place to 19 after it, and the large one up to 17998
// further on. Either may be 0, and if both are, the place itself comes back. The large part only
// goes forward.
int PlainEditorWalk::near(int at)
{
    return std::clamp(at + _below(2) * (_below(40) - 20) + _below(3) * _below(9000), 0,
                      int(_pair.stock.toPlainText().size()));
}

// Gives both editors the same first note. Call it before the first step, as it draws from the same
// choices.
void PlainEditorWalk::start()
{
    _pair.setText(note());
}

// Selects the landing place in both editors at once, but sets `act` only when the drop is to be
// made. The text returned describes the drop either way.
QString PlainEditorWalk::dropStep(std::function<void(QAbstractScrollArea*)>& act)
{
    QString text = words(_below(3) + 1, true);
    if (_below(4) == 0)
        text = words(20, _below(2) == 0);
    if (_below(4) == 0)
        text.replace(u'\n', QStringLiteral("\r\n"));
    // Where it lands: at a place, right of a line's end, below the text's end, or into a selection.
    const QString now = _pair.stock.toPlainText();
    // A point is worked out by a function, not stored, because it is needed twice: for the test
    // below and when the drop is made. This one serves the first case, whose caret has just been
    // put at the place.
    std::function<QPoint(TextAreaEditor*)> point = [](TextAreaEditor* e) { return e->cursorRect().center(); };
    int at = 0;
    QString what;
    switch (_below(4)) {
    case 0:
        at = whole(place());
        what = QStringLiteral("at %1").arg(at);
        _pair.select(at, at);
        break;
    case 1: {
        // The first break at or after a drawn place. In the last line there is none, and the end
        // of the text is taken.
        const qsizetype end = now.indexOf(u'\n', _below(int(now.size()) + 1));
        at = end < 0 ? int(now.size()) : int(end);
        what = QStringLiteral("right of the line end at %1").arg(at);
        _pair.select(at, at);
        point = [](TextAreaEditor* e) { return QPoint(e->viewport()->width() - 2, e->cursorRect().center().y()); };
        break;
    }
    case 2:
        at = int(now.size());
        what = QStringLiteral("below the end");
        _pair.select(at, at);
        point = [](TextAreaEditor* e) { return QPoint(e->viewport()->width() - 2, e->viewport()->height() - 2); };
        break;
    default: {
        const int anchor = whole(place());
        // Up to 20 units to either side of the anchor, moved back to a character's start. The two
        // may meet, which leaves nothing selected.
        const int caret = whole(std::clamp(anchor + _below(41) - 20, 0, int(now.size())));
        _pair.select(anchor, caret);
        // Into the middle of the selection where the area shows it, else at its caret.
        const int middle = whole((anchor + caret) / 2);
        at = PlainEditorInput::spot(_pair.own(), middle) ? middle : caret;
        what = QStringLiteral("into the selection %1–%2 at %3")
                   .arg(QString::number(anchor), QString::number(caret), QString::number(at));
        // Without a visible spot the point is the top left corner, and the test below drops the
        // step unless that corner happens to mean this place.
        point = [at](TextAreaEditor* e) { return PlainEditorInput::spot(e, at).value_or(QPoint()); };
        break;
    }
    }
    what = QStringLiteral("drop \"%1\" %2").arg(text, what);
    // Qt's lines map some points within a flag of tag characters to a place further on than the one they
    // show there (the stock editor alike), and a composition held at the caret lies between the places: a
    // drop whose point does not mean its place is not made.
    ++drops;
    if (_pair.own()->cursorForPosition(point(_pair.own())).position() != at)
        return what + QStringLiteral(" (not made)");
    // `drops` counts the attempts and `made` those that passed the test, so the two together tell
    // how many were left out.
    ++made;
    PlainEditorPair& pair = _pair;
    // Runs after this function has returned, so the text, place and point are captured by value.
    // The stock editor gets the text at the place, the field through drag events at the point.
    act = [&pair, text, at, point](QAbstractScrollArea* e) {
        if (e == &pair.stock)
            pair.stockDrop(at, text);
        else
            PlainEditorInput::drop(pair.own(), point(pair.own()), text);
    };
    return what;
}

// A press and release of a button at a place. The left button's, which puts the caret there, is made only
// where a point means the same place in both editors; the others change nothing in the text.
QString PlainEditorWalk::pressStep(std::function<void(QAbstractScrollArea*)>& act)
{
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const Qt::MouseButton button = buttons[_below(3)];
    const int at = whole(place());
    const QString what = QStringLiteral("press button %1 at %2").arg(QString::number(int(button)), QString::number(at));
    const std::optional<QPoint> own = PlainEditorInput::spot(_pair.own(), at);
    QTextCursor stockAt(_pair.stock.document());
    stockAt.setPosition(at);
    const QPoint stock = _pair.stock.cursorRect(stockAt).center();
    if (!own || (button == Qt::LeftButton && (_pair.own()->cursorForPosition(*own).position() != at ||
                                              _pair.stock.cursorForPosition(stock).position() != at)))
        return what + QStringLiteral(" (not made)");
    // Over a composition (in any paragraph: an edit may leave one behind the caret's) the left button ends it
    // before it places the caret, where a point then means what each editor's own lines, wrapped apart, make
    // of it: the stock editor is given the field's caret after.
    const auto composes = [](const QTextDocument* document) {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (!block.layout()->preeditAreaText().isEmpty())
                return true;
        }
        return false;
    };
    // Read before the press, which may end the composition.
    const bool composing = composes(_pair.own()->document()) || composes(_pair.stock.document());
    PlainEditorPair& pair = _pair;
    // The caret is copied on the field's turn, the second one, when both editors have had their
    // press. `own` holds a point here, because the return above covers the case without one.
    act = [&pair, button, own, stock, composing](QAbstractScrollArea* e) {
        const QPoint point = e == &pair.stock ? stock : *own;
        PlainEditorInput::pointerAt(e, QEvent::MouseButtonPress, point, button);
        PlainEditorInput::pointerAt(e, QEvent::MouseButtonRelease, point, button);
        if (composing && button == Qt::LeftButton && e == pair.own()) {
            const QTextCursor placed = pair.own()->textCursor();
            QTextCursor cursor = pair.stock.textCursor();
            cursor.setPosition(placed.anchor());
            cursor.setPosition(placed.position(), QTextCursor::KeepAnchor);
            pair.stock.setTextCursor(cursor);
        }
    };
    return what;
}

// An input method composes and commits at once, starts a composition it holds across the steps after, or
// cancels the one it holds. A composition the field ended (the input method was reset) is not cancelled;
// a new one never repeats what either editor still holds, which the stock editor would take for no input.
QString PlainEditorWalk::composeStep(std::function<void(QAbstractScrollArea*)>& act)
{
    const QString ownHeld = PlainEditorInput::composed(_pair.own());
    const QString stockHeld = PlainEditorInput::composed(&_pair.stock);
    switch (_below(3)) {
    case 0: {
        QString preedit = word();
        // Each round makes the text longer, so this ends: with "a" held in one editor and "ax" in
        // the other, "a" becomes "axx".
        while (preedit == ownHeld || preedit == stockHeld)
            preedit += u'x';
        act = [preedit](QAbstractScrollArea* e) { PlainEditorInput::composing(e, preedit, int(preedit.size())); };
        return QStringLiteral("hold \"%1\"").arg(preedit);
    }
    case 1:
        if (ownHeld.isEmpty() != stockHeld.isEmpty())
            return QStringLiteral("cancel (not made: the field's input method was reset)");
        // Also sent when neither editor holds a composition.
        act = [](QAbstractScrollArea* e) { PlainEditorInput::composing(e, QString(), 0); };
        return QStringLiteral("cancel");
    default: {
        const QString preedit = _below(2) == 0 ? QString() : word();
        // One to three units, which may end inside a character of several units.
        const QString commit = _below(8) == 0 ? QString() : word().left(_below(3) + 1);
        const int replaced = _below(4) == 0 ? 1 : 0;
        act = [=](QAbstractScrollArea* e) { PlainEditorInput::compose(e, preedit, commit, replaced); };
        return QStringLiteral("compose \"%1\" commit \"%2\" over %3").arg(preedit, commit, QString::number(replaced));
    }
    }
}

// Draws one of twenty numbers, and kinds that own two of them come twice as often. Kinds that
// treat both editors alike set `act`, which runs for both after the switch; the others do their
// work on the spot and leave it empty. The numbers are part of what a kept input means, so moving
// a case changes its replay.
QString PlainEditorWalk::step()
{
    using Act = std::function<void(QAbstractScrollArea*)>;
    Act act;
    QString what;
    switch (_below(20)) {
    case 0:
        // One time in ten within this kind. New text costs the stock editor its edit history, so
        // undo has nothing to take back until further edits are made.
        if (_below(10) == 0) {
            const QString text = note();
            what = QStringLiteral("a new note of %1").arg(text.size());
            _pair.setText(text);
        } else {
            const int anchor = place();
            const int caret = _below(3) == 0 ? anchor : near(anchor);
            what = QStringLiteral("select %1–%2").arg(QString::number(anchor), QString::number(caret));
            _pair.select(anchor, caret);
        }
        break;
    case 1:
    case 2: {
        const QStringList& several = severalUnitCharacters();
        // The single unit taken from a word may be the first half of a surrogate pair.
        const QString text = _below(3) == 0 ? several[_below(int(several.size()))] : word().left(1);
        what = QStringLiteral("type \"%1\"").arg(text);
        act = [text](QAbstractScrollArea* e) { PlainEditorInput::type(e, text); };
        break;
    }
    case 3:
        what = QStringLiteral("Return");
        act = [](QAbstractScrollArea* e) {
            PlainEditorInput::key(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        };
        break;
    case 4:
    case 5: {
        static const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Backspace, Qt::NoModifier},
                                                                     {Qt::Key_Delete, Qt::NoModifier},
                                                                     {Qt::Key_Backspace, Qt::ControlModifier},
                                                                     {Qt::Key_Delete, Qt::ControlModifier}};
        const std::pair<int, Qt::KeyboardModifiers> chosen = keys[_below(4)];
        what =
            QStringLiteral("key %1 %2").arg(QString::number(chosen.first, 16), QString::number(int(chosen.second), 16));
        act = [chosen](QAbstractScrollArea* e) { PlainEditorInput::key(e, chosen.first, chosen.second); };
        break;
    }
    case 6: {
        // Only moves by character and by word, whose targets do not hang on where lines wrap.
        // Moves by line are in the last case.
        static const std::pair<int, Qt::KeyboardModifiers> moves[] = {
            {Qt::Key_Left, Qt::NoModifier},
            {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_Left, Qt::ShiftModifier},
            {Qt::Key_Right, Qt::ShiftModifier},
            {Qt::Key_Left, Qt::ControlModifier},
            {Qt::Key_Right, Qt::ControlModifier},
            {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}};
        const std::pair<int, Qt::KeyboardModifiers> chosen = moves[_below(7)];
        what = QStringLiteral("move %1 %2")
                   .arg(QString::number(chosen.first, 16), QString::number(int(chosen.second), 16));
        act = [chosen](QAbstractScrollArea* e) { PlainEditorInput::key(e, chosen.first, chosen.second); };
        break;
    }
    case 7:
    case 8:
        what = composeStep(act);
        break;
    case 9: {
        QString text = words(_below(4) + 1, true);
        if (_below(3) == 0)
            text.replace(u'\n', QStringLiteral("\r\n"));
        // The words already end in a blank or a break, so two more breaks leave an empty last
        // paragraph with the caret in it.
        if (_below(4) == 0)
            text += QStringLiteral("\n\n");
        what = QStringLiteral("paste \"%1\"").arg(text);
        act = [text](QAbstractScrollArea* e) { PlainEditorInput::paste(e, text); };
        break;
    }
    case 10:
        what = dropStep(act);
        break;
    case 11:
        what = QStringLiteral("cut");
        act = [](QAbstractScrollArea* e) { QMetaObject::invokeMethod(e, "cut"); };
        break;
    case 12:
    case 13:
        what = QStringLiteral("undo");
        act = [](QAbstractScrollArea* e) { PlainEditorInput::key(e, Qt::Key_Z, Qt::ControlModifier); };
        break;
    case 14:
        what = QStringLiteral("redo");
        act = [](QAbstractScrollArea* e) {
            PlainEditorInput::key(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        };
        break;
    case 15: {
        // These are object names of the menu's actions, not the texts shown, so they do not change
        // with the language. The pointer may be captured, as string literals last as long as the
        // program.
        const char* name = _below(3) == 0 ? "edit-redo" : "edit-undo";
        what = QStringLiteral("menu %1").arg(QLatin1String(name));
        act = [name](QAbstractScrollArea* e) { PlainEditorInput::chooseFromMenu(e, name); };
        break;
    }
    case 16: {
        // The clear button, as a person presses it; it shows only while there is text.
        KitIconButton* clear = _pair.area->clearButton();
        what = QStringLiteral("the clear button");
        if (!clear->isVisible())
            return what + QStringLiteral(" (not shown)");
        // The stock editor has no such button, so its text is taken out directly and `act` stays
        // empty; the press is for the field alone. The return above comes before this line, so a
        // hidden button leaves both editors as they were.
        _pair.stock.setPlainText(QString());
        const QPointF middle = QRectF(clear->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, middle, clear->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(clear, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, middle, clear->mapToGlobal(middle), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(clear, &release);
        break;
    }
    case 17:
        what = pressStep(act);
        break;
    case 18: {
        // A narrower or wider field: the text wraps anew about what is composed.
        const int width = 120 + _below(300);
        what = QStringLiteral("width %1").arg(width);
        _pair.area->resize(width, _pair.area->height());
        _pair.stock.resize(_pair.own()->size());
        // Delivers pending layout events now, so that the comparison and the next step meet the
        // new wrapping.
        QCoreApplication::sendPostedEvents();
        break;
    }
    default: {
        // By lines the two editors, wrapping apart, go elsewhere: the stock editor is given the field's caret.
        static const std::pair<int, Qt::KeyboardModifiers> moves[] = {{Qt::Key_Up, Qt::ShiftModifier},
                                                                      {Qt::Key_Down, Qt::ShiftModifier},
                                                                      {Qt::Key_Up, Qt::NoModifier},
                                                                      {Qt::Key_PageDown, Qt::ShiftModifier}};
        const auto [code, modifiers] = moves[_below(4)];
        what = QStringLiteral("by lines %1 %2").arg(QString::number(code, 16), QString::number(int(modifiers), 16));
        // Only the field gets the key, and its anchor and caret are then copied over. The
        // comparison after this step therefore shows only whether the field's text stayed the same
        // and its two ways of being read agree.
        PlainEditorInput::key(_pair.own(), code, modifiers);
        const QTextCursor moved = _pair.own()->textCursor();
        QTextCursor cursor = _pair.stock.textCursor();
        cursor.setPosition(moved.anchor());
        cursor.setPosition(moved.position(), QTextCursor::KeepAnchor);
        _pair.stock.setTextCursor(cursor);
        break;
    }
    }
    // Empty for kinds that have already done their work and for edits that were not made.
    if (act)
        _pair.both(act);
    // A composition the field ended (a change the input method did not make) is over for the input method,
    // which the field resets; the stock editor, which does not, would keep it laid out, its characters'
    // places among the text's, until the next event of an input method that has forgotten it. It is taken
    // out of the stock editor as the stock editor's own commit takes it out.
    if (PlainEditorInput::composed(_pair.own()).isEmpty() && !PlainEditorInput::composed(&_pair.stock).isEmpty()) {
        QTextCursor cursor = _pair.stock.textCursor();
        QTextLayout* layout = cursor.block().layout();
        cursor.beginEditBlock();
        // Takes the composition out of the layout without putting its characters into the text, so
        // the stock editor's text is the same before and after.
        layout->setPreeditArea(-1, QString());
        layout->clearFormats();
        cursor.endEditBlock();
        what += QStringLiteral(" (its composition ended)");
    }
    return what;
}

// --- the bound of a step

struct StepBound::Watch {
    // Guards the fields that change while both threads run. `seconds` is set before the thread
    // starts and only read after that.
    std::mutex mutex;
    std::condition_variable changed;
    std::string step;
    // Tells one step from the next even when their texts are equal, so that a new step does not
    // inherit the time its predecessor has used.
    unsigned long steps = 0;
    // True between starting() and returned(). While it is false the thread waits without a limit.
    bool running = false;
    bool done = false;
    int seconds = 0;
    std::thread thread;
};

// The thread starts here, but no time runs until the first starting(). It holds a reference to the
// watch, which is on the heap and stays there until the destructor has joined the thread.
StepBound::StepBound(int seconds) : _watch(std::make_unique<Watch>())
{
    Watch& watch = *_watch;
    watch.seconds = seconds;
    watch.thread = std::thread([&watch] {
        std::unique_lock lock(watch.mutex);
        while (!watch.done) {
            if (!watch.running) {
                // Needs no condition of its own: a wakeup without cause leads back to the tests at
                // the top of the loop.
                watch.changed.wait(lock);
                continue;
            }
            const unsigned long step = watch.steps;
            // False only when the time has run out with the same step still running. A return, a
            // new step or the end of the watch wakes it early, and the loop starts over with a
            // full limit. Waiting gives up the lock, which lets starting() and returned() in.
            if (!watch.changed.wait_for(lock, std::chrono::seconds(watch.seconds),
                                        [&] { return watch.done || !watch.running || watch.steps != step; })) {
                std::fprintf(stderr, "A step did not return within %d s: %s\n", watch.seconds, watch.step.c_str());
                std::fflush(stderr);
                // Ends the process without running static destructors, which could hang or clash
                // with the step still running on the other thread. As _Exit need not write out
                // buffers, the message is flushed first.
                std::_Exit(EXIT_FAILURE);
            }
        }
    });
}

StepBound::~StepBound()
{
    {
        // Set under the lock, so the change cannot fall between the thread's test of `done` and
        // its wait, where the notification would be lost.
        const std::lock_guard lock(_watch->mutex);
        _watch->done = true;
    }
    _watch->changed.notify_all();
    // Joined before the watch is freed, because the thread still uses it; a std::thread destroyed
    // while joinable would also end the program.
    _watch->thread.join();
}

// Call this before a step and returned() after it. The text is kept to name the step if it hangs.
// A second call without returned() between counts as a new step and starts the time afresh.
void StepBound::starting(const std::string& what)
{
    {
        const std::lock_guard lock(_watch->mutex);
        _watch->step = what;
        ++_watch->steps;
        _watch->running = true;
    }
    _watch->changed.notify_all();
}

// Stops the time. Without this call the limit would go on running after the step, and the process
// would end although nothing hangs.
void StepBound::returned()
{
    {
        const std::lock_guard lock(_watch->mutex);
        _watch->running = false;
    }
    _watch->changed.notify_all();
}

} // namespace qb
