#include "support/bench_application.h"
#include "toolkit/focus_root.h"
#include "toolkit/scroll/scroll_view.h"

#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

constexpr int kRowHeight = 48;

// A list's content: a column of rows, each a stop holding an avatar and a label, as a sheet of friends
// builds one row per friend.
class Column : public QWidget {
public:
    explicit Column(int rows)
    {
        for (int i = 0; i < rows; ++i) {
            auto* row = new QWidget(this);
            row->setFocusPolicy(Qt::StrongFocus);
            row->setGeometry(0, i * kRowHeight, 400, kRowHeight);
            new QWidget(row);
            new QWidget(row);
            _rows.append(row);
        }
        resize(400, rows * kRowHeight);
    }
    QSize sizeHint() const override { return size(); }
    QWidget* row(int index) const { return _rows[index]; }

private:
    QList<QWidget*> _rows;
};

// One Tab press from the middle of a column of as many stops as the argument, in a scroll view of a
// window; the presses go forward and back in turn, so each starts where the one before it did.
void BM_TabPressInAColumn(benchmark::State& state)
{
    ensureWidgetApplication();
    FocusRoot window;
    window.resize(400, 800);
    auto* view = new ScrollView(AxisDirection::down, &window);
    view->setGeometry(window.rect());
    auto* column = new Column(int(state.range(0)));
    view->setContent(column);
    window.show();
    QApplication::setActiveWindow(&window);
    column->row(int(state.range(0)) / 2)->setFocus(Qt::TabFocusReason);
    bool forward = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::sendEvent(window.focusWidget(), &press);
        forward = !forward;
    }
}
BENCHMARK(BM_TabPressInAColumn)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
