#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_bench_support.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// A note of one line of 20 MB, with no line break in it.
const QString& longLine()
{
    static const QString line = QStringLiteral("round and round the rainy walk home ").repeated(20 * 1024 * 1024 / 36);
    return line;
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
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(field.area->editor(), &press);
        field.paint();
        state.SetIterationTime(threadSeconds() - start);
    }
}
BENCHMARK(BM_KitTextAreaKeyInLongLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace
} // namespace qb
