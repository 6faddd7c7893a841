/*
 * Reads the kit's widgets back the way assistive technology does, through Qt's accessible
 * interfaces, and compares roles, names, states, descriptions and actions with what is expected.
 * Each case places its widgets in a `KitHost` and queries them there. The first checks single
 * controls against a table; the second walks the whole tree below the host, which also brings out
 * words read twice. The last two change a switch's value or the host's locale and read the same
 * controls again, so the answers must follow the present state.
 */
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_menu_row.h"
#include "desktop_kit/kit_popover_menu.h"
#include "desktop_kit/kit_resizable_panes.h"
#include "desktop_kit/kit_switch.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/resize_controller.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "kit_host.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace qb {
namespace {

// What assistive technology must read from one interactive control.
struct Announced {
    const char* what;
    QWidget* widget;
    QAccessible::Role role;
    QString name;
    int states = 0; // the flags below that are set
};

// Each flag is a bit of its own, so a row can join several with |: disabled and checked would be 1
// | 2 = 3, and `states & kChecked` then still gives 2.
enum : int { kDisabled = 1, kChecked = 2, kSelected = 4, kReadOnly = 8 };

KitTile* titledTile(const QString& title)
{
    auto* item = new KitItem;
    item->setTitle(KitItem::titleText(title));
    auto* tile = new KitTile(item);
    tile->setOnPressed([] {});
    return tile;
}

TEST(KitAccessibility, EveryInteractiveControlHasARoleANameAndItsState)
{
    KitHost host(Brightness::light, QSize(900, 600));

    auto* disabledButton = new KitButton(KitButton::Variant::destructive, QStringLiteral("Delete"));
    disabledButton->setEnabled(false);
    auto* on = new KitSwitch(true, [](bool) {});
    on->setAccessibleName(QStringLiteral("Notifications"));
    auto* off = new KitSwitch(false, [](bool) {});
    off->setAccessibleName(QStringLiteral("Sounds"));
    off->setEnabled(false);
    KitTile* selected = titledTile(QStringLiteral("Dark"));
    selected->setSelected(true);
    // The name goes on the content, not the tile: the table expects the raw tile to answer with
    // the name of what it wraps.
    auto* rawContent = new QWidget;
    rawContent->setAccessibleName(QStringLiteral("Custom"));
    KitTile* raw = KitTile::raw(rawContent);

    auto* field = new KitTextField(new TextFieldController({}, &host));
    field->setLabel(QStringLiteral("E-mail"));
    field->setClearable(true);
    auto* readOnly = new KitTextField(new TextFieldController(QStringLiteral("fixed"), &host));
    readOnly->setLabel(QStringLiteral("Handle"));
    readOnly->setReadOnly(true);
    auto* area = new KitTextArea(new TextFieldController({}, &host));
    area->setLabel(QStringLiteral("Message"));

    auto* checkedRow = new KitMenuRow(
        {.title = QStringLiteral("Newest first"), .checked = true}, [] {}, [] {});
    auto* disabledRow = new KitMenuRow(
        {.title = QStringLiteral("Unread first"), .enabled = false}, [] {}, [] {});

    auto* controller = new ResizeController(&host);
    auto* panes = new KitResizablePanes({{new QWidget, 200, 100}, {new QWidget, 200, 100}}, controller);
    panes->divider(0)->setAccessibleName(QStringLiteral("Resize the list"));

    KitToast saved;
    saved.title = QStringLiteral("Saved");
    // Clears the optional duration, so no countdown takes the toast and its close button away
    // before they are read.
    saved.duration.reset();
    const auto toast = host.toaster().show(saved);

    // Lays the seven controls out in a row without overlap: at 90 wide with a gap of 4 they start
    // at 10, 104, 198 and so on to 574, and the last ends at 664, inside the host's 900.
    int x = 10;
    for (QWidget* w : std::initializer_list<QWidget*>{disabledButton, on, off, selected, raw, checkedRow, disabledRow})
        x += host.place(w, QPoint(x, 10), QSize(90, 40))->width() + 4;
    host.place(field, QPoint(10, 80), QSize(250, 70));
    host.place(readOnly, QPoint(270, 80), QSize(250, 70));
    host.place(area, QPoint(530, 80), QSize(250, 90));
    host.place(panes, QPoint(10, 200), QSize(400, 100));

    // Built only after everything is placed, with the inner widgets that answer for a control: a
    // field is read through its editor, and its clear button, the divider and the toast's close
    // button are rows of their own. A row without a last value expects none of the four states.
    const std::vector<Announced> table{
        {"button", disabledButton, QAccessible::Button, QStringLiteral("Delete"), kDisabled},
        {"icon button", field->clearButton(), QAccessible::Button, QStringLiteral("Clear")},
        {"switch on", on, QAccessible::CheckBox, QStringLiteral("Notifications"), kChecked},
        {"switch off, disabled", off, QAccessible::CheckBox, QStringLiteral("Sounds"), kDisabled},
        {"selected tile", selected, QAccessible::Button, QStringLiteral("Dark"), kSelected},
        {"raw tile", raw, QAccessible::Button, QStringLiteral("Custom")},
        {"text field", field->editor(), QAccessible::EditableText, QStringLiteral("E-mail")},
        {"read-only field", readOnly->editor(), QAccessible::EditableText, QStringLiteral("Handle"), kReadOnly},
        {"text area", area->editor(), QAccessible::EditableText, QStringLiteral("Message")},
        {"checked menu item", checkedRow, QAccessible::MenuItem, QStringLiteral("Newest first"), kChecked},
        {"disabled menu item", disabledRow, QAccessible::MenuItem, QStringLiteral("Unread first"), kDisabled},
        {"divider", panes->divider(0), QAccessible::Separator, QStringLiteral("Resize the list")},
        {"toast", toast->view(), QAccessible::AlertMessage, QStringLiteral("Saved")},
        {"toast's close button", toast->view()->closeButton(), QAccessible::Button, QStringLiteral("Dismiss")},
    };
    for (const Announced& row : table) {
        SCOPED_TRACE(row.what);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(row.widget);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), row.role);
        EXPECT_EQ(a->text(QAccessible::Name), row.name);
        const QAccessible::State state = a->state();
        // Each state is compared both ways, so one that is set without being expected fails too.
        // For the switch that is off and disabled, `states` is 1: 1 & kDisabled is 1 and must be
        // reported, 1 & kChecked is 0 and must not be.
        EXPECT_EQ(bool(state.disabled), bool(row.states & kDisabled));
        EXPECT_EQ(bool(state.checked), bool(row.states & kChecked));
        EXPECT_EQ(bool(state.selected), bool(row.states & kSelected));
        EXPECT_EQ(bool(state.readOnly), bool(row.states & kReadOnly));
    }
}

// The named nodes below `node` that assistive technology is shown, as "<name>" or "<name> | <description>".
QStringList shownNames(QAccessibleInterface* node)
{
    QStringList names;
    // An invisible node ends the walk for everything under it, just as a null one does, so hidden
    // widgets add no names.
    if (!node || node->state().invisible)
        return names;
    const QString name = node->text(QAccessible::Name);
    const QString description = node->text(QAccessible::Description);
    if (!name.isEmpty())
        names.append(description.isEmpty() ? name : name + " | " + description);
    // The children are walked even when the node itself has no name, so plain containers are
    // passed through. A node comes before its children, and siblings keep the order of the tree,
    // which the expected lists rely on.
    for (int i = 0; i < node->childCount(); ++i)
        names.append(shownNames(node->child(i)));
    return names;
}

// Painted words are read once: alone as static text, inside a button by the button, and a field's label
// and error by its editor, the error as the editor's description while it shows.
TEST(KitAccessibility, PaintedWordsAreReadOnceAndAFieldsErrorDescribesItsEditor)
{
    KitHost host(Brightness::light, QSize(600, 300));
    auto* text = host.place(new KitText(QStringLiteral("What are we sending?")), QPoint(10, 10));
    host.place(new KitButton(KitButton::Variant::primary, QStringLiteral("Create Account")), QPoint(10, 40));
    auto* field = new KitTextField(new TextFieldController({}, &host));
    field->setLabel(QStringLiteral("E-mail"));
    host.place(field, QPoint(10, 100), QSize(250, 90));

    EXPECT_EQ(QAccessible::queryAccessibleInterface(text)->role(), QAccessible::StaticText);
    // The lists are compared whole, so a label read both by the button and as a text of its own
    // would add a fourth entry and fail.
    const QStringList before{QStringLiteral("What are we sending?"), QStringLiteral("Create Account"),
                             QStringLiteral("E-mail")};
    EXPECT_EQ(shownNames(QAccessible::queryAccessibleInterface(&host)), before);

    field->setError(QStringLiteral("Please enter a valid email"));
    EXPECT_EQ(shownNames(QAccessible::queryAccessibleInterface(&host)),
              (QStringList{before[0], before[1], QStringLiteral("E-mail | Please enter a valid email")}));
    field->setError({});
    EXPECT_EQ(shownNames(QAccessible::queryAccessibleInterface(&host)), before);
}

// A switch reads as a two-state control whose default action toggles it: the owner is asked for the
// other value, and the state follows the owner's answer.
TEST(KitAccessibility, ASwitchIsAToggleWithItsState)
{
    KitHost host;
    QList<bool> asked;
    // The callback only notes the value asked for and does not pass it back, which lets the case
    // look at the switch between the request and the owner's answer.
    auto* toggle = host.place(new KitSwitch(false, [&](bool value) { asked.append(value); }));
    toggle->setAccessibleName(QStringLiteral("Notifications"));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(toggle);
    EXPECT_EQ(read->role(), QAccessible::CheckBox);
    EXPECT_TRUE(read->state().checkable);
    EXPECT_FALSE(read->state().checked);
    const QStringList actions = read->actionInterface()->actionNames();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.first(), QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(actions.contains(QAccessibleActionInterface::pressAction())) << "offered twice";

    read->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(asked, QList<bool>{true});
    EXPECT_FALSE(read->state().checked) << "checked before the owner answered";
    toggle->setValue(true);
    EXPECT_TRUE(read->state().checked);
    // Runs the host's clock past the length of the slide, with 32 ms to spare, so the switch's
    // animation is not left halfway when the case ends.
    host.time().advance(std::chrono::milliseconds(KitSwitch::slideMs + 32));
}

// The kit sees no localisations of the app, only the locale it sets at the root: the kit's own names follow
// it, for a control placed before the change and one made after it.
TEST(KitAccessibility, TheKitsOwnNamesFollowTheLanguageOfTheWindow)
{
    KitHost host;
    auto* field = host.place(new KitTextField(new TextFieldController({}, &host)), QPoint(10, 10), QSize(250, 70));
    host.setLocale(QLocale(QLocale::Russian));
    KitToast saved;
    saved.title = QStringLiteral("Saved");
    saved.duration.reset();
    const auto toast = host.toaster().show(saved);
    const auto names = [&] {
        return QStringList{field->clearButton()->accessibleName(), toast->view()->closeButton()->accessibleName()};
    };
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Очистить"), QStringLiteral("Закрыть")}));
    // By now the field and the toast both exist, so this change tests that the names of both
    // follow while they are shown; the first change reached only the field.
    host.setLocale(QLocale(QLocale::English));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Clear"), QStringLiteral("Dismiss")}));
}

} // namespace
} // namespace qb
