#include "core/app/theme/app_density.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "support/bench_application.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_view.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

struct Item {
    QString id;
    QString text;
};

// A row that paints a line of text, as list rows do.
class TextRow : public QWidget {
public:
    explicit TextRow(const Item& item) : _item(item) {}
    void apply(const Item& item)
    {
        _item = item;
        update();
    }
    QSize sizeHint() const override { return QSize(400, 44 + (_item.id.size() % 3) * 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(rect().adjusted(16, 0, -16, 0), Qt::AlignVCenter, _item.text);
    }

private:
    Item _item;
};

using Rows = KeyedRows<Item, TextRow>;

QList<Item> items(int count, int changed = 0, int generation = 0)
{
    QList<Item> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(
            {QString::number(i),
             QStringLiteral("Row %1 · %2").arg(QString::number(i), QString::number(i < changed ? generation : 0))});
    return out;
}

// 10,000 rows in a shown scroll view of 1280 × 800. Made after ensureWidgetApplication(): its members are
// widgets.
struct LongList {
    LongList()
    {
        view.resize(1280, 800);
        view.setContent(rows);
        rows->apply(items(10'000));
        view.show();
    }
    ScrollView view;
    Rows* rows = new Rows([](const Item& i) { return i.id; }, [](const Item& i) { return new TextRow(i); });
};

void wheel(QWidget* view, int notches)
{
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    QWheelEvent event(at, view->mapToGlobal(at), {}, QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

// Wheel steps down and back up the list, each with the frame's paint of `rendered`.
void wheelFrames(benchmark::State& state, ScrollView& view, QWidget& rendered, const Rows& rows)
{
    QImage frame(rendered.size(), QImage::Format_ARGB32_Premultiplied);
    int direction = 1;
    for (auto _ : state) {
        if (view.pixels() >= view.metrics().maxScrollExtent - 200)
            direction = -1;
        else if (view.pixels() <= 0)
            direction = 1;
        wheel(&view, direction);
        QPainter painter(&frame);
        rendered.render(&painter);
    }
    state.counters["live rows"] = rows.liveCount();
}

// One wheel step of a 10,000-row list at 1280 × 800: the offset, notifications, rows entering and leaving,
// and the viewport's paint.
void BM_WheelStepFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    LongList list;
    wheelFrames(state, list.view, list.view, *list.rows);
}
BENCHMARK(BM_WheelStepFrame)->Unit(benchmark::kMillisecond);

// The same list as the body of a scroll scaffold: its edge shading and its checks run at every step too.
void BM_WheelStepFrameInScaffold(benchmark::State& state)
{
    ensureWidgetApplication();
    QWidget screen;
    new ThemeScope(&screen, AppTheme::of(Brightness::light, visualDensityOf(AppDensity::comfortable)));
    new ContentAreaScope(&screen, ContentAreaScope::Area{.width = 1280, .desktop = true});
    auto* view = new ScrollView;
    auto* rows = new Rows([](const Item& i) { return i.id; }, [](const Item& i) { return new TextRow(i); });
    view->setContent(rows);
    rows->apply(items(10'000));
    auto* fill = new QVBoxLayout(&screen);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(new ScrollScaffold({.body = view}));
    screen.resize(1280, 800);
    screen.show();
    wheelFrames(state, *view, screen, *rows);
}
BENCHMARK(BM_WheelStepFrameInScaffold)->Unit(benchmark::kMillisecond);

// apply() of 10,000 items of which 10 changed, inside a scroll view.
void BM_ApplyTenChangedOfTenThousand(benchmark::State& state)
{
    ensureWidgetApplication();
    LongList list;
    int generation = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<Item> next = items(10'000, 10, ++generation);
        state.ResumeTiming();
        list.rows->apply(next);
    }
}
BENCHMARK(BM_ApplyTenChangedOfTenThousand)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
