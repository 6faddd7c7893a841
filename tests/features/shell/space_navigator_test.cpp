// A space's page stack: which changes it writes, and the spaces and tabs around it.
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"
#include "features/shell/state/space_reselection.h"
#include "support/signal_counter.h"
#include "toolkit/scope_error.h"

#include <QWidget>

namespace qb {
namespace {

// Runs the page stack of a space, the tab type and the set of spaces through small scenarios, and
// judges the stacks by their page keys. Pages made here share one name, so the key alone tells
// them apart, and keysOf turns a stack into a list that a test can compare. The stack table builds
// a new navigator for each row, seeds it with push, and only then starts counting before it runs
// one operation. The later tests check what a key list cannot show: page identity, disposal and
// scope lookup.
PagePtr pageWithKey(const QString& key)
{
    return std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QStringLiteral("page"), .key = key});
}

// Lists the keys from the root upwards. It dereferences pages(), so call it only before dispose(),
// after which the last checks on ShellSpaces expect pages() to be null.
QStringList keysOf(const SpaceNavigator& space)
{
    QStringList keys;
    for (const PagePtr& page : *space.pages()->value())
        keys.append(page->key());
    return keys;
}

// The two operations compare different pages: open looks at the second page, push at the top one.
// With only "r" on the stack, open of "r" finds no second page and gives "r", "r", while push of
// "r" matches the top and changes nothing.
TEST(SpaceNavigator, ChangesOnlyWhatTheEntryKeysCallFor)
{
    enum class Op { open, push, reset };
    const struct {
        const char* name;
        // Unlike this list, the expected one includes the root: {"a", "b"} here stands for the
        // stack "r", "a", "b".
        QStringList before; // above the root "r"
        Op op;
        QString key;
        QStringList after;
        // True when the operation must store a new list and notify once; false when it must leave
        // the very same list in place.
        bool writes;
    } cases[] = {
        {"open on the root alone adds even the root's key", {}, Op::open, "r", {"r", "r"}, true},
        {"open of the second page's key under a third replaces both", {"a", "b"}, Op::open, "a", {"r", "a"}, true},
        {"open of the top page's key does nothing", {"a"}, Op::open, "a", {"r", "a"}, false},
        {"open of another key replaces the pages above the root", {"a", "b"}, Op::open, "c", {"r", "c"}, true},
        {"push of the root's key on the root alone does nothing", {}, Op::push, "r", {"r"}, false},
        {"push of the top page's key does nothing", {"a"}, Op::push, "a", {"r", "a"}, false},
        {"push of another key goes on top", {"a"}, Op::push, "r", {"r", "a", "r"}, true},
        {"reset on the root alone does nothing", {}, Op::reset, "", {"r"}, false},
        {"reset goes back to the root", {"a", "b"}, Op::reset, "", {"r"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpaceNavigator space(pageWithKey(QStringLiteral("r")));
        // The seeding relies on push itself, so neighbouring keys in a row have to differ or the
        // second push would be dropped.
        for (const QString& key : c.before)
            space.push(pageWithKey(key));
        // Holding the old list keeps it alive, so the comparison below tells a rewritten list from
        // an untouched one even where the keys would read the same.
        const PageList before = space.pages()->value();
        // Attached after the seeding pushes, so that only the operation under test is counted.
        testing::SignalCounter notified(space.pages(), &Notifier::changed);
        switch (c.op) {
        case Op::open:
            space.open(pageWithKey(c.key));
            break;
        case Op::push:
            space.push(pageWithKey(c.key));
            break;
        case Op::reset:
            space.reset();
            break;
        }
        EXPECT_EQ(keysOf(space), c.after);
        EXPECT_EQ(space.pages()->value() != before, c.writes);
        EXPECT_EQ(notified.count(), c.writes ? 1 : 0);
        // Depth decides this, not the key on top: "r", "r" is not at the root.
        EXPECT_EQ(space.atRoot(), c.after.size() < 2);
        // The opened object is the second page, not the top one: for "r", "a", "r" it is "a". On
        // the root alone there is none, and value(1) past the end gives an empty string to match.
        EXPECT_EQ(space.openedObject() ? space.openedObject()->key() : QString(), c.after.value(1));
    }
}

// Compares the page pointer, since a newly made root with the same key would pass a check on keys.
TEST(SpaceNavigator, ResetKeepsTheRootPageItself)
{
    const PagePtr root = pageWithKey(QStringLiteral("r"));
    SpaceNavigator space(root);
    space.push(pageWithKey(QStringLiteral("a")));
    space.reset();
    EXPECT_EQ(space.pages()->value()->first(), root);
    EXPECT_EQ(space.pages()->value()->size(), 1);
}

// An index outside 0 to 2 goes to the nearest end: -1 gives the library tab and 3 gives the
// profile tab.
TEST(ShellTab, NamesAndIndexesClampToTheTabs)
{
    const struct {
        int index;
        ShellTab tab;
        const char* text;
    } cases[] = {
        {-1, ShellTab::library, "ShellTab.library"}, {0, ShellTab::library, "ShellTab.library"},
        {1, ShellTab::mail, "ShellTab.mail"},        {2, ShellTab::profile, "ShellTab.profile"},
        {3, ShellTab::profile, "ShellTab.profile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ShellTab::byIndex(c.index), c.tab);
        EXPECT_EQ(ShellTab::byIndex(c.index).toString(), QString::fromLatin1(c.text));
    }
}

TEST(ShellSpaces, KeepTabOrderAndDisposeEveryStack)
{
    ShellSpaces spaces(pageWithKey(QStringLiteral("l")), pageWithKey(QStringLiteral("m")),
                       pageWithKey(QStringLiteral("p")));
    EXPECT_EQ(keysOf(spaces.of(ShellTab::byIndex(0))), QStringList{"l"});
    EXPECT_EQ(keysOf(spaces.mail()), QStringList{"m"});
    EXPECT_EQ(keysOf(spaces.profile()), QStringList{"p"});
    // A QPointer turns null when its object is destroyed. No event loop runs before the check, so
    // dispose() has to delete the reselection at once.
    const QPointer<SpaceReselection> reselection = spaces.mail().reselection();
    spaces.dispose();
    EXPECT_FALSE(reselection);
    EXPECT_FALSE(spaces.library().pages());
    EXPECT_FALSE(spaces.profile().pages());
}

TEST(ShellSpacesScope, NotifiesOnlyForOtherSpacesAndNamesItselfWhenMissing)
{
    // Both sets carry the same keys, so the scope can only tell them apart by identity. They are
    // declared before the host, whose child the scope is, and so outlive it.
    ShellSpaces first(pageWithKey(QStringLiteral("l")), pageWithKey(QStringLiteral("m")),
                      pageWithKey(QStringLiteral("p")));
    ShellSpaces second(pageWithKey(QStringLiteral("l")), pageWithKey(QStringLiteral("m")),
                       pageWithKey(QStringLiteral("p")));
    QWidget host;
    QWidget* view = new QWidget(&host);
    auto* scope = new ShellSpacesScope(&host, &first);
    EXPECT_EQ(&ShellSpacesScope::of(view), &first);
    testing::SignalCounter changes(scope, &ShellSpacesScope::spacesChanged);
    // Setting the spaces it already holds must stay silent, or dependents would be told of a
    // change that did not happen.
    scope->setSpaces(&first);
    EXPECT_EQ(changes.count(), 0);
    scope->setSpaces(&second);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(&ShellSpacesScope::of(view), &second);

    QWidget outside;
    try {
        // The widget has no parent and so no scope above it; the lookup must throw rather than
        // return, and FAIL catches a silent return.
        ShellSpacesScope::of(&outside);
        FAIL() << "no scope error";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No ShellSpacesScope widget ancestor found."));
    }
}

} // namespace
} // namespace qb
