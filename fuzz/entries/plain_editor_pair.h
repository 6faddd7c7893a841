#pragma once

#include "desktop_kit/text_field_controller.h"

#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qb {

class KitTextArea;
class TextAreaEditor;

// Characters of several code units that a person types as one: an emoji with its variation selector, a
// letter with a combining mark, a character beyond the basic plane, a family joined by ZWJs, a flag, a
// skin tone and a flag of tags.
const QStringList& severalUnitCharacters();
// One line of twelve thousand characters: words of nine letters and a space, so that a space ends at every
// thousandth character.
QString wordLine();

// Input as a person, the window system and an input method give it, to the kit's note editor or to a stock
// one alike.
struct PlainEditorInput {
    static void key(QAbstractScrollArea* editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {});
    static void type(QAbstractScrollArea* editor, const QString& text) { key(editor, 0, Qt::NoModifier, text); }
    // An input method composes `preedit` over `replaced` characters before the caret (none: at the caret),
    // then commits `commit` in its place.
    static void compose(QAbstractScrollArea* editor, const QString& preedit, const QString& commit, int replaced = 0);
    // An input method composes `text` at the caret, its caret `cursor` characters into it, with `formats`.
    static void composing(QAbstractScrollArea* editor, const QString& text, int cursor,
                          const QList<QInputMethodEvent::Attribute>& formats = {});
    // The text an input method composes in the paragraph of the editor's caret.
    static QString composed(QAbstractScrollArea* editor);
    static void paste(QAbstractScrollArea* editor, const QString& text);
    // A drop of `text` from another application at `at` in the editor's viewport, as the window system
    // delivers one: the drag enters, moves and drops.
    static void drop(TextAreaEditor* editor, QPoint at, const QString& text);
    // A pointer event at a point of the editor's viewport.
    static void pointerAt(QAbstractScrollArea* editor, QEvent::Type type, QPointF at,
                          Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Chooses the action of the editor's context menu named `name`, as a person would with the pointer:
    // whether the menu opened.
    static bool chooseFromMenu(QAbstractScrollArea* editor, const char* name);
    // Where the caret of `position` stands in the editor's viewport; nothing while it is out of view.
    static std::optional<QPoint> spot(TextAreaEditor* editor, int position);
};

// The kit's note field beside a stock editor, in one window, to be given the same input: after each, the
// field's value (its text and selection) and what assistive technology reads of it must be the stock
// editor's.
class PlainEditorPair : public PlainEditorInput {
public:
    // `host` is the window both stand in; the field stands at the top left, 300 by 120.
    explicit PlainEditorPair(std::unique_ptr<QWidget> host);
    virtual ~PlainEditorPair();

    QWidget* window() const { return _host.get(); }
    TextAreaEditor* own() const;
    // The program's text and selection in the field, a person's in the stock editor.
    void setText(const QString& text);
    void select(int anchor, int caret);
    void both(const std::function<void(QAbstractScrollArea*)>& act);
    // What the stock editor's drop of `text` at `position` leaves, which it cannot always be asked for:
    // it asks for the caret's line inside the drop's edit, from a paragraph not laid out again yet, and
    // may crash. Its point is not asked either: the stock editor scrolled within a paragraph can map a
    // point a line away from where it shows the caret.
    void stockDrop(int position, const QString& text);
    // What differs between the two, told; nothing when they agree.
    std::optional<std::string> difference() const;

private:
    std::unique_ptr<QWidget> _host;

public:
    TextFieldController controller;
    QPlainTextEdit stock;
    KitTextArea* area = nullptr;
};

// A random walk of edits of every kind, made on both editors of a pair: typing, keys, an input method's
// compositions (held across the other steps, committed, cancelled), pastes, drops, cuts, undo and redo by
// key and from the menu, the program's text and selection, the clear button, presses of each button and
// changes of the width. Each choice is `below(n)`, one of 0 to n - 1, so a seeded generator or a fuzzer's
// bytes drive it alike.
class PlainEditorWalk {
public:
    // Notes of short lines, or with a line of twelve thousand characters in words, or of six thousand
    // letters with no space to wrap at.
    enum class Long { none, words, letters };

    PlainEditorWalk(PlainEditorPair& pair, std::function<int(int)> below, Long lines);

    // A new note in both.
    void start();
    // One step, made on both; what it was.
    QString step();

    // Drops tried, and made (a drop whose point does not mean its place is not made).
    int drops = 0;
    int made = 0;

private:
    QString word();
    QString words(int count, bool lines);
    QString note();
    int place();
    int whole(int at);
    int near(int at);
    QString dropStep(std::function<void(QAbstractScrollArea*)>& act);
    QString pressStep(std::function<void(QAbstractScrollArea*)>& act);
    QString composeStep(std::function<void(QAbstractScrollArea*)>& act);

    PlainEditorPair& _pair;
    std::function<int(int)> _below;
    Long _lines;
};

// Ends the process, naming a step, when the step has not returned within a bound: a step that never
// returns fails its run rather than holding it for good.
class StepBound {
public:
    explicit StepBound(int seconds);
    ~StepBound();
    void starting(const std::string& what);
    void returned();

private:
    struct Watch;
    std::unique_ptr<Watch> _watch;
};

} // namespace qb
