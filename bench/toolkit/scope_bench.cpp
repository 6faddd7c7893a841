#include "support/bench_application.h"
#include "toolkit/scope.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace qb {

class PaletteScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "palette";
    explicit PaletteScope(QWidget* host) : Scope(host, scopeName) {}
Q_SIGNALS:
    void paletteChanged();
};

class SpacingScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "spacing";
    explicit SpacingScope(QWidget* host) : Scope(host, scopeName) {}
Q_SIGNALS:
    void spacingChanged();
};

class SelectionScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "selection";
    explicit SelectionScope(QWidget* host) : Scope(host, scopeName) {}
Q_SIGNALS:
    void selectionChanged();
};

namespace {

int callbacks = 0;

// The machine is shared: the polish is timed in this thread's CPU time, not on the wall clock.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A list row as views build it: an icon and a label, and links to three scopes above it.
class Row : public QWidget {
public:
    explicit Row(QWidget* parent) : QWidget(parent)
    {
        new QWidget(this);
        new QWidget(this);
    }

private:
    ScopeLink<PaletteScope> _palette{this, &PaletteScope::paletteChanged, [](PaletteScope&) { ++callbacks; }};
    ScopeLink<SpacingScope> _spacing{this, &SpacingScope::spacingChanged, [](SpacingScope&) { ++callbacks; }};
    ScopeLink<SelectionScope> _selection{this, &SelectionScope::selectionChanged, [](SelectionScope&) { ++callbacks; }};
};

// A window of two panes, each with the three scopes, and the content of a page a few levels down.
class TwoPanes {
public:
    static constexpr int rows = 1000;

    TwoPanes()
    {
        new PaletteScope(&window);
        for (QWidget*& pane : panes) {
            pane = new QWidget(new QWidget(&window));
            new PaletteScope(pane);
            new SpacingScope(pane);
            new SelectionScope(pane);
        }
    }

    // A list of rows in a page, not polished yet.
    QWidget* makeList(QWidget* pane)
    {
        auto* page = new QWidget(pane);
        auto* list = new QWidget(new QWidget(page));
        for (int i = 0; i < rows; ++i)
            new Row(list);
        return page;
    }

    QWidget window;
    QWidget* panes[2];
};

void BM_FirstPolishOfAThousandRows(benchmark::State& state)
{
    ensureWidgetApplication();
    TwoPanes frame;
    for (auto _ : state) {
        std::unique_ptr<QWidget> page(frame.makeList(frame.panes[0]));
        callbacks = 0;
        const double start = threadSeconds();
        page->ensurePolished();
        state.SetIterationTime(threadSeconds() - start);
        state.counters["callbacks"] = callbacks;
    }
}
BENCHMARK(BM_FirstPolishOfAThousandRows)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MoveAThousandRowsToAnotherPane(benchmark::State& state)
{
    ensureWidgetApplication();
    TwoPanes frame;
    std::unique_ptr<QWidget> page(frame.makeList(frame.panes[0]));
    page->ensurePolished();
    int to = 1;
    for (auto _ : state) {
        callbacks = 0;
        page->setParent(frame.panes[to]);
        state.counters["callbacks"] = callbacks;
        to ^= 1;
    }
}
BENCHMARK(BM_MoveAThousandRowsToAnotherPane)->Unit(benchmark::kMillisecond);

void BM_LookupTwentyLevelsDeep(benchmark::State& state)
{
    ensureWidgetApplication();
    QWidget root;
    new SelectionScope(&root);
    QWidget* leaf = &root;
    for (int level = 1; level <= 20; ++level) {
        leaf = new QWidget(leaf);
        // Other scopes on the way up, as a frame and its pages place them.
        if (level % 5 == 0) {
            new PaletteScope(leaf);
            new SpacingScope(leaf);
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(maybeScopeOf<SelectionScope>(leaf));
}
BENCHMARK(BM_LookupTwentyLevelsDeep)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace qb

#include "scope_bench.moc"
