#include "toolkit/navigation/page_list_navigator.h"
#include "toolkit/navigation/test_pages.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

PageList listOf(Pages pages)
{
    return std::make_shared<const Pages>(std::move(pages));
}

// Three pages, a controller, and counters of the navigator's rebuilds and the controller's changes.
struct Stack {
    PagePtr a = testPage("a"), b = testPage("b"), c = testPage("c");
    PagesNotifier controller{nullptr};
    std::unique_ptr<PageListNavigator> navigator;
    int rebuilds = 0;
    int controllerChanges = 0;

    explicit Stack(Pages initial, PageList held = nullptr, QList<PageGuard> guards = {})
    {
        controller.set(held);
        QObject::connect(&controller, &Notifier::changed, [this] { ++controllerChanges; });
        navigator = std::make_unique<PageListNavigator>(
            PageListNavigator::Config{.pages = initial, .controller = &controller, .guards = guards});
        QObject::connect(navigator.get(), &PageListNavigator::pagesChanged, [this] { ++rebuilds; });
        controllerChanges = 0;
    }
    const Pages& current() const { return *navigator->pages(); }
};

struct Row {
    const char* what;
    std::function<void()> check;
};

class PageListNavigatorTable : public ::testing::TestWithParam<Row> {};

TEST_P(PageListNavigatorTable, Holds)
{
    SCOPED_TRACE(GetParam().what);
    GetParam().check();
}

const Row kRows[] = {
    {"pop with one page does nothing",
     [] {
         Stack s({});
         s.navigator->change([&](Pages) { return Pages{s.a}; });
         s.rebuilds = s.controllerChanges = 0;
         s.navigator->pop();
         EXPECT_EQ(s.current(), Pages{s.a});
         EXPECT_EQ(s.rebuilds, 0);
         EXPECT_EQ(s.controllerChanges, 0);
     }},
    {"a change returning the same pages rebuilds nothing and leaves the controller alone",
     [] {
         Stack s({});
         s.navigator->change([&](Pages) { return Pages{s.a, s.b}; });
         const PageList before = s.navigator->pages();
         s.rebuilds = s.controllerChanges = 0;
         s.navigator->change([](Pages pages) { return pages; });
         EXPECT_EQ(s.navigator->pages(), before);
         EXPECT_EQ(s.rebuilds, 0);
         EXPECT_EQ(s.controllerChanges, 0);
     }},
    {"a controller set to an empty list gets the current pages back",
     [] {
         Stack s({});
         s.navigator->change([&](Pages) { return Pages{s.a, s.b}; });
         s.rebuilds = 0;
         s.controller.set(listOf({}));
         EXPECT_EQ(s.controller.value(), s.navigator->pages());
         EXPECT_EQ(s.current(), (Pages{s.a, s.b}));
         EXPECT_EQ(s.rebuilds, 0);
     }},
    {"a controller set to the same pages in another list gets the navigator's own list back",
     [] {
         Stack s({});
         s.navigator->change([&](Pages) { return Pages{s.a, s.b}; });
         const PageList own = s.navigator->pages();
         s.rebuilds = 0;
         s.controller.set(listOf({s.a, s.b}));
         EXPECT_EQ(s.controller.value(), own);
         EXPECT_EQ(s.navigator->pages(), own);
         EXPECT_EQ(s.rebuilds, 0);
     }},
    {"a controller set to other pages is adopted and holds the navigator's list",
     [] {
         Stack s({});
         s.navigator->change([&](Pages) { return Pages{s.a}; });
         s.rebuilds = 0;
         s.controller.set(listOf({s.a, s.c}));
         EXPECT_EQ(s.current(), (Pages{s.a, s.c}));
         EXPECT_EQ(s.controller.value(), s.navigator->pages());
         EXPECT_EQ(s.rebuilds, 1);
     }},
    {"at creation a controller holding a different non-empty list wins over pages",
     [] {
         const PagePtr held = testPage("held");
         Stack s({testPage("initial")}, listOf({held}));
         EXPECT_EQ(s.current(), Pages{held});
         EXPECT_EQ(s.controller.value(), s.navigator->pages());
     }},
    {"at creation an empty controller receives the navigator's pages",
     [] {
         const PagePtr initial = testPage("initial");
         Stack s({initial}, listOf({}));
         EXPECT_EQ(s.current(), Pages{initial});
         EXPECT_EQ(s.controller.value(), s.navigator->pages());
     }},
    {"a new controller object is attached and its listener runs once",
     [] {
         Stack s({});
         s.navigator->change([&](Pages) { return Pages{s.a}; });
         PagesNotifier other(listOf({s.b}));
         int otherChanges = 0;
         QObject::connect(&other, &Notifier::changed, [&] { ++otherChanges; });
         s.rebuilds = s.controllerChanges = 0;
         s.navigator->reconfigure({.controller = &other});
         EXPECT_EQ(s.current(), Pages{s.b});
         EXPECT_EQ(s.rebuilds, 1);
         EXPECT_EQ(other.value(), s.navigator->pages());
         // Writes go to the new controller only, and the old one no longer steers.
         s.controller.set(listOf({s.c}));
         EXPECT_EQ(s.current(), Pages{s.b});
         s.navigator->change([&](Pages pages) { return pages << s.c; });
         EXPECT_EQ(other.value(), s.navigator->pages());
         // One write when it was adopted, one for the change.
         EXPECT_EQ(otherChanges, 2);
     }},
    {"new pages after creation are ignored",
     [] {
         Stack s({});
         s.navigator->change([&](Pages) { return Pages{s.a}; });
         s.navigator->reconfigure({.pages = {s.b, s.c}, .controller = &s.controller});
         EXPECT_EQ(s.current(), Pages{s.a});
     }},
    {"an exception from a guard reaches the caller of change",
     [] {
         Stack s({});
         s.navigator->change([&](Pages) { return Pages{s.a}; });
         s.navigator->reconfigure(
             {.controller = &s.controller, .guards = {[](Pages) -> Pages { throw std::logic_error("guard fault"); }}});
         EXPECT_THROW(s.navigator->change([&](Pages pages) { return pages << s.b; }), std::logic_error);
         EXPECT_EQ(s.current(), Pages{s.a});
     }},
    {"guards fold in order and an empty result is dropped",
     [] {
         Stack s({});
         s.navigator->change([&](Pages) { return Pages{s.a}; });
         QStringList order;
         s.navigator->reconfigure({.controller = &s.controller,
                                   .guards = {[&](Pages pages) {
                                                  order << "first";
                                                  return pages << s.c;
                                              },
                                              [&](Pages pages) {
                                                  order << "second";
                                                  return pages.contains(s.b) ? Pages{} : pages;
                                              }}});
         s.navigator->change([&](Pages pages) { return pages << s.b; });
         EXPECT_EQ(s.current(), Pages{s.a});
         s.navigator->revalidate();
         EXPECT_EQ(s.current(), (Pages{s.a, s.c}));
         EXPECT_EQ(order, (QStringList{"first", "second", "first", "second"}));
     }},
    {"removing a page removes its first occurrence",
     [] {
         Stack s({});
         s.navigator->change([&](Pages) { return Pages{s.a, s.b, s.a}; });
         s.navigator->removePage(s.a);
         EXPECT_EQ(s.current(), (Pages{s.b, s.a}));
         EXPECT_EQ(s.controller.value(), s.navigator->pages());
     }},
};

INSTANTIATE_TEST_SUITE_P(Rows, PageListNavigatorTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return "row" + std::to_string(info.index); });

TEST(PageListNavigator, RevalidationSourceRerunsGuardsAndDetachesOnDisposal)
{
    const PagePtr a = testPage("a"), b = testPage("b");
    bool replace = false;
    Notifier source;
    PagesNotifier controller(nullptr);
    auto navigator = std::make_unique<PageListNavigator>(
        PageListNavigator::Config{.pages = {a},
                                  .controller = &controller,
                                  .guards = {[&](Pages pages) { return replace ? Pages{b} : pages; }},
                                  .revalidate = &source});
    Q_EMIT source.changed();
    EXPECT_EQ(*navigator->pages(), Pages{a});
    replace = true;
    Q_EMIT source.changed();
    EXPECT_EQ(*navigator->pages(), Pages{b});
    navigator.reset();
    Q_EMIT source.changed();
    controller.set(listOf({a}));
}

} // namespace
} // namespace qb
