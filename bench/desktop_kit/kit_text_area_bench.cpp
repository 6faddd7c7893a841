#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_bench_support.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <functional>

namespace qb {
namespace {

// A note of one line of 20 MB, with no line break in it.
const QString& longLine()
{
    static const QString line = QStringLiteral("round and round the rainy walk home ").repeated(20 * 1024 * 1024 / 36);
    return line;
}

// One line of `bytes` characters: words, or one letter over and over with no space to wrap at.
QString oneLine(qsizetype bytes, bool words)
{
    return words ? QStringLiteral("round and round the rainy walk home ").repeated(bytes / 36 + 1).left(bytes)
                 : QString(bytes, u'w');
}

// A three-line note area in a frame, shown.
struct Field {
    Field()
    {
        new KitThemeScope(&frame, appKitTheme(Brightness::light));
        area = new KitTextArea(&controller, 1, 3, &frame);
        area->setGeometry(20, 20, 360, 120);
        frame.resize(400, 160);
        frame.show();
        QApplication::processEvents();
    }

    void paint() { area->render(&image); }

    QWidget frame;
    TextFieldController controller;
    KitTextArea* area = nullptr;
    QImage image{400, 160, QImage::Format_ARGB32_Premultiplied};
};

void press(TextAreaEditor& editor, int key, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &event);
}

// The line pasted into the empty area, and the area painted once.
void BM_KitTextAreaPasteLongLine(benchmark::State& state)
{
    ensureKitApplication();
    Field field;
    QApplication::clipboard()->setText(longLine());
    for (auto _ : state) {
        field.controller.setText({});
        field.paint();
        const double start = threadSeconds();
        field.area->editor()->paste();
        field.paint();
        state.SetIterationTime(threadSeconds() - start);
        if (field.controller.text().size() != longLine().size())
            state.SkipWithError("the paste did not arrive whole");
    }
}
BENCHMARK(BM_KitTextAreaPasteLongLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// One key typed at the start of the line, and the area painted once.
void BM_KitTextAreaKeyInLongLine(benchmark::State& state)
{
    ensureKitApplication();
    Field field;
    field.controller.setText(longLine());
    field.controller.setSelection(0, 0);
    field.paint();
    for (auto _ : state) {
        const double start = threadSeconds();
        press(*field.area->editor(), Qt::Key_A, QStringLiteral("a"));
        field.paint();
        state.SetIterationTime(threadSeconds() - start);
    }
}
BENCHMARK(BM_KitTextAreaKeyInLongLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The note of a benchmark's arguments: its size in bytes, and whether it is words or one letter over and
// over.
const QString& noteOf(const benchmark::State& state)
{
    static QHash<std::pair<qint64, qint64>, QString> notes;
    const std::pair key(state.range(0), state.range(1));
    if (!notes.contains(key))
        notes.insert(key, oneLine(key.first, key.second != 0));
    return notes[key];
}

// The area showing a restored note of one line from its start: set, and painted once.
void BM_KitTextAreaShowOneLineNote(benchmark::State& state)
{
    ensureKitApplication();
    const QString& note = noteOf(state);
    for (auto _ : state) {
        Field field;
        const double start = threadSeconds();
        field.controller.setValue(TextFieldValue{.text = note});
        field.paint();
        state.SetIterationTime(threadSeconds() - start);
    }
}

// The area showing a one-line note set with the caret at its end, where every line before it is measured.
void BM_KitTextAreaShowOneLineNoteAtItsEnd(benchmark::State& state)
{
    ensureKitApplication();
    const QString& note = noteOf(state);
    for (auto _ : state) {
        Field field;
        const double start = threadSeconds();
        field.controller.setText(note);
        field.paint();
        state.SetIterationTime(threadSeconds() - start);
    }
}

// Each iteration makes one edit in a one-line note (after `before`, which is not timed) and paints the area
// once.
void timeEdits(benchmark::State& state, const std::function<void(TextAreaEditor&)>& edit,
               const std::function<void(TextAreaEditor&)>& before = {})
{
    ensureKitApplication();
    Field field;
    field.controller.setValue(TextFieldValue{.text = noteOf(state)});
    field.paint();
    for (auto _ : state) {
        if (before) {
            before(*field.area->editor());
            field.paint();
        }
        const double start = threadSeconds();
        edit(*field.area->editor());
        field.paint();
        state.SetIterationTime(threadSeconds() - start);
    }
}

// One key typed at the start of a one-line note.
void BM_KitTextAreaKeyInOneLineNote(benchmark::State& state)
{
    timeEdits(state, [](TextAreaEditor& editor) { press(editor, Qt::Key_A, QStringLiteral("a")); });
}

// The first arrow key after a key typed near the start of a one-line note.
void BM_KitTextAreaArrowAfterEditInOneLineNote(benchmark::State& state)
{
    timeEdits(
        state, [](TextAreaEditor& editor) { press(editor, Qt::Key_Right); },
        [](TextAreaEditor& editor) { press(editor, Qt::Key_A, QStringLiteral("a")); });
}

// A few words pasted at the start of a one-line note.
void BM_KitTextAreaPasteInOneLineNote(benchmark::State& state)
{
    ensureKitApplication();
    QApplication::clipboard()->setText(QStringLiteral("on repeat "));
    timeEdits(state, [](TextAreaEditor& editor) { editor.paste(); });
}

// 100 KB without a space, 1 MB and 5 MB of words.
void notes(benchmark::internal::Benchmark* bench)
{
    bench->Args({100 * 1000, 0})->Args({1000 * 1000, 1})->Args({5 * 1000 * 1000, 1})->ArgNames({"bytes", "words"});
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
}
BENCHMARK(BM_KitTextAreaKeyInOneLineNote)->Apply(notes);
BENCHMARK(BM_KitTextAreaPasteInOneLineNote)->Apply(notes);
BENCHMARK(BM_KitTextAreaArrowAfterEditInOneLineNote)->Apply(notes);
BENCHMARK(BM_KitTextAreaShowOneLineNoteAtItsEnd)->Apply(notes);
BENCHMARK(BM_KitTextAreaShowOneLineNote)
    ->Args({5 * 1000 * 1000, 1})
    ->ArgNames({"bytes", "words"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

} // namespace
} // namespace qb
