/*
 * Reads search and sort chips through Qt's accessibility interfaces, as a screen reader would, and
 * checks the roles, names, states and press actions found there. The widgets live in a TestHost,
 * which also supplies the language and a clock moved by hand. The first two tests hold on to an
 * interface while the chip's value or the language changes, so text that failed to follow would
 * show. The last walks a whole header and compares what can be acted on with a fixed list.
 */
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/search/search_chip.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/search/sort_chip.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_text_field.h"
#include "support/ui/test_host.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Null when Qt has no interface for the widget. Qt keeps ownership, so callers must not delete the
// result.
QAccessibleInterface* faceOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// Touches only the host's localizations; chips already built have to pick the change up by
// themselves.
void speak(TestHost& host, QLocale::Language language)
{
    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(language)));
}

TEST(SearchChipAccessibility, SortChipIsACheckableButtonDescribedByItsDirection)
{
    TestHost host;
    int taps = 0;
    // Starts unselected but with a direction, so the empty description below comes from the
    // selection and not from a missing direction.
    auto* chip = host.place(new SortChip(QStringLiteral("Date"), 57400, false, true, [&] { ++taps; }));
    QAccessibleInterface* face = faceOf(chip->tapArea());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Date"));
    EXPECT_TRUE(face->state().checkable);
    EXPECT_FALSE(face->state().checked);
    EXPECT_TRUE(face->text(QAccessible::Description).isEmpty()); // no arrow while unselected

    struct Case {
        std::optional<bool> direction;
        QLocale::Language language;
        const char* description;
    };
    const Case cases[] = {
        {true, QLocale::English, "Descending"},      {false, QLocale::English, "Ascending"},
        {std::nullopt, QLocale::English, ""},        {true, QLocale::Russian, "По убыванию"},
        {false, QLocale::Russian, "По возрастанию"},
    };
    for (const Case& c : cases) {
        // The language changes before setSelected, so this loop can't tell which of the two
        // refreshed the description; the step after it can.
        speak(host, c.language);
        chip->setSelected(true, c.direction);
        EXPECT_TRUE(face->state().checked);
        EXPECT_EQ(face->text(QAccessible::Description), QString::fromUtf8(c.description));
    }
    // The language changing alone relabels the chip.
    chip->setSelected(true, true);
    speak(host, QLocale::English);
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Descending"));

    // The count was still 0 here, so a total of 1 also shows that setSelected never ran the tap
    // callback.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
    host.time().advance(300ms);
}

TEST(SearchChipAccessibility, ChipsNameTheirValueAndMenuStateFollowTheLanguageAndStay28High)
{
    TestHost host;
    const SearchOptions options{{SearchOperator::status, {{QStringLiteral("kept"), QStringLiteral("Kept"), 57401}}}};
    auto* bar = host.place(new AdvancedSearchBar(QStringLiteral("Search"), false, {}, options));
    EXPECT_EQ(faceOf(bar->freeTextField()->editor())->text(QAccessible::Name), QStringLiteral("Search"));
    bar->insertOperator(SearchOperator::status);
    bar->insertOperator(SearchOperator::from);
    // Both casts are unchecked: they rely on the chips keeping insertion order, with an option
    // chip for status and an editable one for from.
    auto* choice = static_cast<OptionSearchChip*>(bar->chips()[0].view.data());
    auto* typed = static_cast<EditableSearchChip*>(bar->chips()[1].view.data());
    host.time().flush();
    // The chips' buttons fit inside them: no tap zone stretches a chip past its 28 px.
    EXPECT_EQ(choice->size().height(), SearchChip::height);
    EXPECT_EQ(typed->size().height(), SearchChip::height);

    QAccessibleInterface* menu = faceOf(choice->menuButton());
    EXPECT_EQ(menu->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("status: Choose..."));
    EXPECT_TRUE(menu->state().hasPopup);
    EXPECT_FALSE(menu->state().expanded);
    menu->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(choice->menuController()->isOpen());
    EXPECT_TRUE(menu->state().expanded);
    // Closed through the controller and not the button, so the expanded state has to follow the
    // menu itself.
    choice->menuController()->hide();
    EXPECT_FALSE(menu->state().expanded);

    // The controller takes the option's value, kept, while the name shows its label, Kept, which
    // stays the same in Russian.
    choice->controller()->setText(QStringLiteral("kept"));
    speak(host, QLocale::Russian);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("status: Kept"));
    EXPECT_EQ(faceOf(choice->removeButton())->text(QAccessible::Name), QStringLiteral("Убрать фильтр: status"));
    choice->controller()->setText(QString());
    // The value was cleared while Russian was already set, so the trip through English is what
    // makes the placeholder's change of language visible.
    speak(host, QLocale::English);
    speak(host, QLocale::Russian);
    EXPECT_EQ(choice->label()->text(), QStringLiteral("Выбрать..."));

    EXPECT_EQ(faceOf(typed->field()->editor())->text(QAccessible::Name), QStringLiteral("from"));
    EXPECT_EQ(faceOf(typed->removeButton())->text(QAccessible::Name), QStringLiteral("Убрать фильтр: from"));
    host.time().advance(300ms);
}

// The objects assistive technology can act on under `root`, as "role: name", depth first.
QStringList actionable(QAccessibleInterface* root)
{
    QStringList out;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        // Skipping here also skips the whole subtree of an invisible child.
        if (!child || child->state().invisible)
            continue;
        if (child->actionInterface() && !child->actionInterface()->actionNames().isEmpty())
            out << QString::number(child->role(), 16) + QStringLiteral(": ") + child->text(QAccessible::Name);
        // Descends whether or not the child itself was listed, so controls inside plain containers
        // are found too.
        out << actionable(child);
    }
    return out;
}

// Each chip, its parts and each header chip are one named object apiece: no unnamed wrapper beside them.
TEST(SearchChipAccessibility, EverySegmentIsOneNamedObject)
{
    TestHost host;
    const SearchOptions options{{SearchOperator::status, {{QStringLiteral("kept"), QStringLiteral("Kept"), 57401}}}};
    auto* header = host.place(new QWidget);
    auto* column = new QVBoxLayout(header);
    auto* bar = new AdvancedSearchBar(QStringLiteral("Search"), false, {}, options);
    column->addWidget(bar);
    column->addWidget(new SortChip(QStringLiteral("Date"), 57400, true, true, [] {}));
    column->addWidget(new QuickFilterChip(QStringLiteral("Artist"), [] {}));
    bar->insertOperator(SearchOperator::status);
    bar->insertOperator(SearchOperator::from);
    host.time().flush();
    // Must build the same text as actionable(): the role in hexadecimal, a colon, then the name.
    const auto named = [](QAccessible::Role role, const char* name) {
        return QString::number(role, 16) + QStringLiteral(": ") + QString::fromUtf8(name);
    };
    QStringList expected{named(QAccessible::EditableText, "Search"),
                         named(QAccessible::Button, "Remove filter: status"),
                         named(QAccessible::ButtonMenu, "status: Choose..."),
                         named(QAccessible::Button, "Remove filter: from"),
                         named(QAccessible::EditableText, "from"),
                         named(QAccessible::Button, "Date"),
                         named(QAccessible::Button, "Artist")};
    QStringList found = actionable(faceOf(header));
    // The order of a chip's parts is the focus chain's, not the row's.
    std::sort(expected.begin(), expected.end());
    // Sorting keeps duplicates, so a wrapper with an empty or repeated name still makes the lists
    // differ.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    host.time().advance(300ms);
}

} // namespace
} // namespace qb
