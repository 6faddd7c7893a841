#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_bench_support.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace qb {
namespace {

// The notes a key is timed in: one line of words, of CJK, of emoji (with the desktop's colour emoji font
// where it has one), and many short lines.
struct Note {
    const char* name;
    std::function<QString()> make;
};

QString repeatedTo(const QString& unit, qsizetype bytes)
{
    return unit.repeated(std::max<qsizetype>(1, bytes / unit.toUtf8().size()));
}

const std::vector<Note>& notes()
{
    static const std::vector<Note> all = {
        {"words_5MB",
         [] { return repeatedTo(QStringLiteral("round and round the rainy walk home "), 5 * 1000 * 1000); }},
        {"cjk_5MB",
         [] {
             return repeatedTo(QString::fromUtf8("春眠不覺曉，處處聞啼鳥。夜來風雨聲，花落知多少。"), 5 * 1000 * 1000);
         }},
        // Single emoji, a skin tone, a family joined by ZWJs and a flag.
        {"emoji_5MB",
         [] {
             return repeatedTo(QString::fromUtf8("😀🌧️👍🏽👩‍👩‍👧🇩🇪🎵"), 5 * 1000 * 1000);
         }},
        {"emoji_100KB",
         [] { return repeatedTo(QString::fromUtf8("😀🌧️👍🏽👩‍👩‍👧🇩🇪🎵"), 100 * 1000); }},
        {"200k_lines_crlf", [] { return repeatedTo(QStringLiteral("rain again\r\n"), 200000 * 12); }},
        {"200k_lines_separators", [] { return repeatedTo(QStringLiteral("rain again\u2028"), 200000 * 13); }},
    };
    return all;
}

const QString& noteText(std::size_t index)
{
    static std::vector<QString> made(notes().size());
    if (made[index].isEmpty())
        made[index] = notes()[index].make();
    return made[index];
}

struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

void press(TextAreaEditor& editor, const Key& key)
{
    QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.text);
    QApplication::sendEvent(&editor, &event);
}

const Key kLetter{Qt::Key_A, Qt::NoModifier, QStringLiteral("a")};
const Key kUndo{Qt::Key_Z, Qt::ControlModifier, {}};

// A key of the editor's table, and what is done untimed before it (the undo of a key needs the key).
struct TimedKey {
    const char* name;
    Key key;
    std::vector<Key> before;
};

const std::vector<TimedKey>& keys()
{
    static const std::vector<TimedKey> all = {
        {"Letter", kLetter, {}},
        {"Delete", {Qt::Key_Delete, Qt::NoModifier, {}}, {}},
        {"Backspace", {Qt::Key_Backspace, Qt::NoModifier, {}}, {}},
        {"Enter", {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")}, {}},
        {"ShiftEnter", {Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r")}, {}},
        {"Left", {Qt::Key_Left, Qt::NoModifier, {}}, {}},
        {"Right", {Qt::Key_Right, Qt::NoModifier, {}}, {}},
        {"ShiftRight", {Qt::Key_Right, Qt::ShiftModifier, {}}, {}},
        {"Up", {Qt::Key_Up, Qt::NoModifier, {}}, {}},
        {"Down", {Qt::Key_Down, Qt::NoModifier, {}}, {}},
        {"WordLeft", {Qt::Key_Left, Qt::ControlModifier, {}}, {}},
        {"WordRight", {Qt::Key_Right, Qt::ControlModifier, {}}, {}},
        {"DeleteWordBack", {Qt::Key_Backspace, Qt::ControlModifier, {}}, {}},
        {"DeleteWordOn", {Qt::Key_Delete, Qt::ControlModifier, {}}, {}},
        {"Home", {Qt::Key_Home, Qt::NoModifier, {}}, {}},
        {"End", {Qt::Key_End, Qt::NoModifier, {}}, {}},
        {"PageUp", {Qt::Key_PageUp, Qt::NoModifier, {}}, {}},
        {"PageDown", {Qt::Key_PageDown, Qt::NoModifier, {}}, {}},
        {"UndoKey", kUndo, {kLetter}},
        {"RedoKey", {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}}, {kLetter, kUndo}},
        {"SelectAll", {Qt::Key_A, Qt::ControlModifier, {}}, {}},
    };
    return all;
}

// A note shown in a three-line area, the caret in its middle. Made once per note and kept: showing the
// middle of 5 MB of emoji measures the lines before it, which takes seconds.
struct NoteArea {
    explicit NoteArea(const QString& text) : middle(int(text.size() / 2))
    {
        new KitThemeScope(&frame, appKitTheme(Brightness::light));
        area = new KitTextArea(&controller, 1, 3, &frame);
        area->setGeometry(20, 20, 360, 120);
        frame.resize(400, 160);
        frame.show();
        controller.setValue(TextFieldValue{.text = text, .anchor = middle, .caret = middle});
        area->editor()->setFocus();
        QApplication::processEvents();
        steps = area->editor()->document()->availableUndoSteps();
    }

    // Back to the note as made, the caret in its middle.
    void reset()
    {
        TextAreaEditor& editor = *area->editor();
        while (editor.document()->availableUndoSteps() > steps)
            editor.undo();
        controller.setSelection(middle, middle);
        QApplication::processEvents();
    }

    QWidget frame;
    TextFieldController controller;
    KitTextArea* area = nullptr;
    int middle;
    int steps = 0;
};

// Never destroyed, as the application is not (see ensureWidgetApplication).
NoteArea& areaOf(std::size_t note)
{
    static std::vector<NoteArea*> made(notes().size());
    if (!made[note])
        made[note] = new NoteArea(noteText(note));
    return *made[note];
}

// Each iteration presses one key with the caret in the middle of the note (after the untimed keys before
// it) and lets the window repaint what the key changed, as the event loop does after it.
void timeKey(benchmark::State& state, std::size_t note, const TimedKey& key)
{
    ensureKitApplication();
    NoteArea& shown = areaOf(note);
    TextAreaEditor& editor = *shown.area->editor();
    for (auto _ : state) {
        shown.reset();
        for (const Key& each : key.before)
            press(editor, each);
        QApplication::processEvents();
        const double start = threadSeconds();
        press(editor, key.key);
        QApplication::processEvents();
        state.SetIterationTime(threadSeconds() - start);
    }
    shown.reset();
}

// One iteration timed by hand, in milliseconds; repeated (--benchmark_repetitions), the fastest and slowest
// are reported beside the median.
void timedOnce(benchmark::internal::Benchmark* bench)
{
    const auto least = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const auto most = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    bench->ComputeStatistics("min", least)->ComputeStatistics("max", most);
}

// Keys typed after 5 MB of words is pasted into the middle of a note, the field's value held as the
// composer's state holds its note; the slowest of the first three is timed, each is counted.
void BM_KitTextAreaKeysAfterPaste(benchmark::State& state)
{
    ensureKitApplication();
    QApplication::clipboard()->setText(noteText(0));
    for (auto _ : state) {
        QWidget frame;
        new KitThemeScope(&frame, appKitTheme(Brightness::light));
        TextFieldController controller;
        QString held;
        QObject::connect(&controller, &TextFieldController::valueChanged, [&] { held = controller.text(); });
        auto* area = new KitTextArea(&controller, 1, 3, &frame);
        area->setGeometry(20, 20, 360, 120);
        frame.resize(400, 160);
        frame.show();
        controller.setValue(
            TextFieldValue{.text = QStringLiteral("a few words before the paste"), .anchor = 8, .caret = 8});
        TextAreaEditor& editor = *area->editor();
        editor.setFocus();
        QApplication::processEvents();
        editor.paste();
        QApplication::processEvents();
        double slowest = 0;
        for (const char* name : {"first", "second", "third"}) {
            const double start = threadSeconds();
            press(editor, kLetter);
            QApplication::processEvents();
            const double spent = threadSeconds() - start;
            state.counters[name] = spent * 1000;
            slowest = std::max(slowest, spent);
        }
        state.SetIterationTime(slowest);
    }
}
BENCHMARK(BM_KitTextAreaKeysAfterPaste)->Apply(timedOnce);

[[maybe_unused]] const bool kRegistered = [] {
    for (std::size_t note = 0; note < notes().size(); ++note) {
        for (const TimedKey& key : keys()) {
            const std::string name = std::string("BM_KitTextAreaKey/") + key.name + "/" + notes()[note].name;
            benchmark::RegisterBenchmark(name.c_str(), [note, &key](benchmark::State& state) {
                timeKey(state, note, key);
            })->Apply(timedOnce);
        }
    }
    return true;
}();

} // namespace
} // namespace qb
