// What assistive technology and the keyboard find on the appearance, language, archiving, music app and
// notifications pages, and in the sheet that asks for the listening service.
#include "core/widgets/music_card/media_open.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "desktop_kit/kit_switch.h"
#include "features/profile/screens/choices/notifications_content.h"
#include "features/profile/screens/platform_picker/platform_picker_card.h"
#include "settings_page_host.h"
#include "support/platform/recording_url_opener.h"
#include "support/platform/scripted_push_messaging.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"

#include <QApplication>

namespace qb {
namespace {

// What one control announces.
struct ChoiceAnnounced {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
    QString description;
    bool checked;
};

// Opens a settings page in the host, moves through it by keyboard and reads back what each control
// tells assistive technology. Every key is followed by a step of the host's clock, so the checks
// see the page after it has reacted.
class SettingsAccessible : public SettingsPageHost {
protected:
    void expectAnnounced(const QList<ChoiceAnnounced>& rows)
    {
        for (const ChoiceAnnounced& row : rows) {
            SCOPED_TRACE(row.name.toStdString());
            const AccessibleNode node = nodeOf(row.widget);
            EXPECT_EQ(node.role, row.role);
            EXPECT_EQ(node.name, row.name);
            EXPECT_EQ(node.description, row.description);
            // Converted so that both sides compare and print as bool.
            EXPECT_EQ(bool(node.state.checked), row.checked);
        }
    }

    AccessibleNode nodeOf(const QWidget* widget) { return accessibleNodeOf(&host, widget); }

    // The stops of one Tab round from `first`, from `first` on, as many as `count`.
    QList<QWidget*> tabFrom(QWidget* first, qsizetype count)
    {
        // Focus is given with the reason a Tab press would carry, so the widget takes it as
        // keyboard focus.
        first->setFocus(Qt::TabFocusReason);
        host.time().advance(16ms);
        QList<QWidget*> round{first};
        // The first stop is already in the list, so one fewer is asked for: a count of 5 needs 4
        // more. The cut below keeps the result from running longer than the count.
        round.append(tabRound(input, int(count) - 1));
        return round.mid(0, count);
    }

    void key(int key)
    {
        input.key(key);
        // Gives the handling of the key and any animation it starts time to finish before the next
        // check.
        host.time().advance(300ms);
    }
};

TEST_F(SettingsAccessible, ChoiceTilesAnnounceTheirCheckAndTheKeyboardChoosesAsAClickDoes)
{
    AppearanceContent& page = openPage<AppearanceContent>(Routes::profileAppearance);
    const QList<ChoiceTile*>& modes = page.modeTiles();
    const QList<ChoiceTile*>& densities = page.densityTiles();
    // Each tile is a Tab stop of its own: three modes, then two densities, five in all.
    EXPECT_EQ(tabFrom(modes[0], 5), QList<QWidget*>({modes[0], modes[1], modes[2], densities[0], densities[1]}));
    for (ChoiceTile* tile : modes)
        EXPECT_TRUE(nodeOf(tile).state.checkable);
    expectAnnounced({{modes[0], QAccessible::Button, "Light", "Always use light theme", false},
                     {modes[2], QAccessible::Button, "Dark", "Always use dark theme", true},
                     {densities[0], QAccessible::Button, "Comfortable", "Larger and roomier", true}});

    // Down stays within the group; Enter and Space choose.
    modes[1]->setFocus(Qt::TabFocusReason);
    // From the second of three modes the first Down reaches the last one. The second Down has
    // nowhere to go inside the group and must not cross over to the densities.
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), modes[2]);
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), modes[2]);
    modes[0]->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    EXPECT_EQ(theme->state().themeMode, ThemeMode::light);
    densities[1]->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_EQ(theme->state().density, AppDensity::compact);
    // Checks the old choice as well as the new one, since a choice that only set its own mark
    // would leave two modes checked.
    expectAnnounced({{modes[0], QAccessible::Button, "Light", "Always use light theme", true},
                     {modes[2], QAccessible::Button, "Dark", "Always use dark theme", false},
                     {densities[1], QAccessible::Button, "Compact", "Smaller, more fits on screen", true}});
}

TEST_F(SettingsAccessible, TheAxisSlotsAndThePlatformTilesAnnounceWhatIsChosen)
{
    PlatformPickerList& list = *openPage<PlatformPickerContent>(Routes::profilePlatformPicker).list();
    ASSERT_NE(list.tiles(), nullptr);
    QWidget* listening = list.axisSelector()->slotButton(PlatformAxis::listening);
    QWidget* covers = list.axisSelector()->slotButton(PlatformAxis::covers);
    // These are the tiles of the listening axis, the one shown when the page opens.
    const QList<KitTile*> tiles = list.tiles()->tiles();
    // The selector is one stop, its chosen slot; the arrows move between its slots.
    EXPECT_EQ(tabFrom(listening, 3), QList<QWidget*>({listening, tiles[0], tiles[1]}));
    EXPECT_TRUE(nodeOf(listening).state.selected);
    EXPECT_FALSE(nodeOf(covers).state.selected);
    EXPECT_EQ(nodeOf(tiles[0]).name, "Spotify");
    EXPECT_TRUE(nodeOf(tiles[0]).state.selected);
    EXPECT_EQ(nodeOf(tiles[1]).name, "Apple Music");
    EXPECT_FALSE(nodeOf(tiles[1]).state.selected);

    // Enter on a slot picks its axis; Space on a tile chooses it there.
    listening->setFocus(Qt::TabFocusReason);
    // The arrow only moves the focus to the other slot; the axis changes with Enter.
    key(Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), covers);
    key(Qt::Key_Return);
    ASSERT_EQ(list.axis(), PlatformAxis::covers);
    // Slots and tiles are looked up again from here on, so the checks do not depend on the earlier
    // ones outliving the change of axis.
    EXPECT_TRUE(nodeOf(list.axisSelector()->slotButton(PlatformAxis::covers)).state.selected);
    list.tiles()->tiles()[1]->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    // A platform chosen on the covers axis ends up in the lens state.
    EXPECT_EQ(lens->state().platformId, kAppleMusic);
    EXPECT_TRUE(nodeOf(list.tiles()->tiles()[1]).state.selected);
    EXPECT_FALSE(nodeOf(list.tiles()->tiles()[0]).state.selected);
}

TEST_F(SettingsAccessible, TheNotificationsSwitchAnnouncesItsPositionAndIsDisabledWhileBusy)
{
    ScriptedPushMessaging push;
    // Put in place before the page opens, so the page finds the scripted service from the start.
    // The service is declared first and so outlives its override.
    ServiceOverride<PushMessaging> pushOverride{push};
    // Keeps the service from answering, which makes the busy time between the key press and the
    // result long enough to look at.
    push.held = true;
    NotificationsContent& page = openPage<NotificationsContent>(Routes::profileNotifications);
    KitSwitch* toggle = page.toggle();
    // The row and its switch are two separate stops, and both can change the setting.
    EXPECT_EQ(tabFrom(page.row(), 2), QList<QWidget*>({page.row(), toggle}));
    EXPECT_EQ(nodeOf(toggle).role, QAccessible::CheckBox);
    EXPECT_EQ(nodeOf(toggle).name, "Receive notifications");
    EXPECT_FALSE(nodeOf(toggle).state.checked);
    EXPECT_FALSE(nodeOf(toggle).state.disabled);

    toggle->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    // While the answer is held the switch is disabled; its new position is checked only after the
    // release.
    EXPECT_TRUE(nodeOf(toggle).state.disabled);
    push.release();
    host.time().advance(300ms);
    EXPECT_FALSE(nodeOf(toggle).state.disabled);
    EXPECT_TRUE(nodeOf(toggle).state.checked);

    // Enter on the row toggles as its press does.
    page.row()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    EXPECT_FALSE(nodeOf(toggle).state.checked);
}

// Opens the sheet from a cover by keyboard, walks round it with Tab and leaves with Escape without
// choosing a service.
TEST_F(SettingsAccessible, TheSheetKeepsTheFocusInsideAndGivesItBackToTheCover)
{
    // The ask is installed through a static call and would stay for later tests. Tying it to this
    // object removes it even when an ASSERT leaves the test early.
    struct Asking {
        Asking() { PrimaryPlatformAsk::install(&askPrimaryPlatform); }
        ~Asking() { PrimaryPlatformAsk::install({}); }
    } asking;
    RecordingUrlOpener urls;
    ServiceOverride<UrlOpener> opener{urls};
    prepare(MockScenario::lived);
    openShell(ShellTab::library);
    settle();
    auto* cover = shell->findChild<MediaOpenGesture*>();
    ASSERT_NE(cover, nullptr);
    cover->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    // Extra time for the sheet to come up before it is looked for.
    host.time().advance(500ms);
    ASSERT_NE(sheet(), nullptr);
    auto* card = sheet()->findChild<PlatformPickerCard*>();
    ASSERT_NE(card, nullptr);
    const QList<KitTile*> tiles = card->list()->tiles()->tiles();
    ASSERT_FALSE(tiles.isEmpty());
    tiles[0]->setFocus(Qt::TabFocusReason);
    // Twice as many steps as there are tiles carry the focus past the last tile, the point at
    // which it would leave a sheet that did not hold it.
    for (QWidget* stop : tabRound(input, 2 * int(tiles.size())))
        EXPECT_TRUE(sheet()->isAncestorOf(stop)) << stop->metaObject()->className();

    key(Qt::Key_Escape);
    // The sheet has to be gone, not just closing, before the focus is checked.
    host.time().advance(1s);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), cover);
    // Leaving without an answer must not open the music after all.
    EXPECT_TRUE(urls.opened().isEmpty());
}

} // namespace
} // namespace qb
