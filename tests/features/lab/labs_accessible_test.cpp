// The labs as the keyboard and assistive technology reach them: every control a Tab stop in reading
// order that announces its role, name and state, Enter and Space doing what a click does, and the
// status heard as it changes.
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "desktop_kit/kit_tile.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/lab/screens/empty_scenes_preview.h"
#include "features/lab/screens/feedback_preview.h"
#include "features/lab/screens/lab_choice.h"
#include "features/lab/screens/states_lab.h"
#include "features/lab/screens/vibe_lab.h"
#include "lab_host.h"
#include "support/qt_printers.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"

#include <QApplication>

namespace qb {
namespace {

using namespace std::chrono_literals;

// One control as assistive technology hears it.
struct Heard {
    const char* what;
    QWidget* widget;
    QAccessible::Role role;
    QString name;
    bool selected = false;
    bool checked = false;
};

class LabsAccessible : public LabHost {
protected:
    void TearDown() override
    {
        completeSheetFlow(&host);
        host.time().advance(1000ms);
        drainStore();
        LabHost::TearDown();
    }

    // Tab from the first control reaches every one of `expected` in this order, and each announces itself.
    void expectStops(const QList<Heard>& expected)
    {
        expected.first().widget->setFocus(Qt::TabFocusReason);
        QList<QWidget*> round{QApplication::focusWidget()};
        round.append(tabRound(input, 60));
        qsizetype at = 0;
        for (const Heard& stop : expected) {
            SCOPED_TRACE(stop.what);
            const qsizetype found = round.indexOf(stop.widget, at);
            EXPECT_GE(found, at) << "reached in reading order";
            if (found >= 0)
                at = found;
            const AccessibleNode node = accessibleNodeOf(&host, stop.widget);
            EXPECT_EQ(node.object, stop.widget);
            EXPECT_EQ(node.role, stop.role);
            if (!stop.name.isEmpty()) {
                EXPECT_EQ(node.name, stop.name);
            }
            EXPECT_FALSE(node.name.isEmpty());
            EXPECT_FALSE(node.state.disabled);
            EXPECT_EQ(bool(node.state.selected), stop.selected);
            EXPECT_EQ(bool(node.state.checked), stop.checked);
        }
    }
    void key(QWidget* widget, int key)
    {
        widget->setFocus(Qt::TabFocusReason);
        input.key(key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        host.time().flush();
    }
};

TEST_F(LabsAccessible, TheVibeLabIsWalkedInReadingOrder)
{
    auto* lab = openLab(new VibeLab);
    expectStops({
        {"vibe slots", lab->picker()->selector()->slotBox(0), QAccessible::Button, {}},
        {"composer tile", lab->composerTile(), QAccessible::Button, {}},
    });
    EXPECT_TRUE(accessibleNodeOf(&host, lab->composerTile()).name.contains("Open in the real composer"));

    key(lab->picker()->selector()->slotBox(int(Vibe::joy)), Qt::Key_Space);
    host.time().advance(500ms);
    EXPECT_EQ(lab->chosen(), Vibe::joy);
    EXPECT_TRUE(accessibleNodeOf(&host, lab->picker()->selector()->slotBox(int(Vibe::joy))).state.selected);

    key(lab->composerTile(), Qt::Key_Return);
    settle();
    EXPECT_NE(host.overlays().findChild<ComposerSheetBody*>(), nullptr);
}

TEST_F(LabsAccessible, TheStatesLabIsWalkedInReadingOrder)
{
    auto* lab = openLab(new StatesLab);
    EmptyScenesPreview* scenes = lab->emptyScenes();
    QList<Heard> stops{{"empty tab", lab->emptyTab(), QAccessible::Button, "Empty screens", true},
                       {"feedback tab", lab->feedbackTab(), QAccessible::Button, "Loading & feedback"}};
    for (const LabEmptyScene scene : kLabEmptyScenes)
        stops.append({"scene", scenes->choice(scene), QAccessible::Button, {}, scene == LabEmptyScene::mail});
    stops.append({"mail action", keyed("empty-scene-action"), QAccessible::Button, "Invite a friend"});
    stops.append({"invited", keyed("empty-scene-invited"), QAccessible::Button, "I have an invitation"});
    expectStops(stops);

    // Space on the action marks the scene pressed; the reset that appears comes after the scene's actions.
    key(keyed("empty-scene-action"), Qt::Key_Space);
    EXPECT_TRUE(scenes->pressed());
    expectStops({{"mail choice", scenes->choice(LabEmptyScene::mail), QAccessible::Button, "Mail", true},
                 {"mail action", keyed("empty-scene-action"), QAccessible::Button, "Invite a friend"},
                 {"invited", keyed("empty-scene-invited"), QAccessible::Button, "I have an invitation"},
                 {"reset", scenes->resetButton(), QAccessible::Button, "Reset preview"}});

    // Space on a scene chooses it; Enter on the error's retry loads, then the reset follows the stage.
    key(scenes->choice(LabEmptyScene::error), Qt::Key_Space);
    EXPECT_EQ(scenes->scene(), LabEmptyScene::error);
    EXPECT_TRUE(accessibleNodeOf(&host, scenes->choice(LabEmptyScene::error)).state.selected);
    auto* retry = scenes->stage()->findChild<StateAction*>();
    ASSERT_NE(retry, nullptr);
    expectStops({{"error choice", scenes->choice(LabEmptyScene::error), QAccessible::Button, "Error", true},
                 {"retry", retry, QAccessible::Button, "Retry"}});
    key(retry, Qt::Key_Return);
    EXPECT_EQ(scenes->phase(), LabFeedbackPhase::loading);
    expectStops({{"archive choice", scenes->choice(LabEmptyScene::archive), QAccessible::Button, "Archive"},
                 {"reset", scenes->resetButton(), QAccessible::Button, "Reset preview"}});

    // The feedback tab: its plays, the reset and the switch; Retry only after a failure.
    key(lab->feedbackTab(), Qt::Key_Return);
    FeedbackPreview* feedback = lab->feedback();
    ASSERT_NE(feedback, nullptr);
    const QList<Heard> plays{
        {"feedback tab", lab->feedbackTab(), QAccessible::Button, "Loading & feedback", true},
        {"play success", keyed("feedback-success"), QAccessible::Button, "Play success"},
        {"play error", keyed("feedback-failure"), QAccessible::Button, "Play error"},
        {"reset", feedback->resetButton(), QAccessible::Button, "Reset preview"},
        {"reduced motion", keyed("feedback-reduced-motion"), QAccessible::Button, "Reduced motion"},
    };
    expectStops(plays);
    const AccessibleNode status = accessibleNodeOf(&host, feedback->statusRow());
    EXPECT_EQ(status.role, QAccessible::StatusBar);
    EXPECT_EQ(status.name, "Ready to try");

    listen(feedback->statusRow());
    key(keyed("feedback-failure"), Qt::Key_Space);
    host.time().advance(1600ms);
    EXPECT_EQ(announcements, (QStringList{"Updating", "Could not update"}));
    EXPECT_EQ(accessibleNodeOf(&host, feedback->statusRow()).name, "Could not update");
    QList<Heard> failed = plays;
    failed.append({"retry", keyed("feedback-retry"), QAccessible::Button, "Retry"});
    expectStops(failed);
    key(keyed("feedback-retry"), Qt::Key_Return);
    EXPECT_EQ(feedback->phase(), LabFeedbackPhase::loading);

    // The switch is heard toggled when on, and disabled while the platform reduces motion.
    key(keyed("feedback-reduced-motion"), Qt::Key_Space);
    AccessibleNode reduced = accessibleNodeOf(&host, keyed("feedback-reduced-motion"));
    EXPECT_TRUE(reduced.state.checkable);
    EXPECT_TRUE(reduced.state.checked);
    key(keyed("feedback-reduced-motion"), Qt::Key_Return);
    EXPECT_FALSE(accessibleNodeOf(&host, keyed("feedback-reduced-motion")).state.checked);
    host.motion().setDisableAnimations(true);
    host.time().flush();
    reduced = accessibleNodeOf(&host, keyed("feedback-reduced-motion"));
    EXPECT_TRUE(reduced.state.checked);
    EXPECT_TRUE(reduced.state.disabled);
    EXPECT_FALSE(reduced.actions.contains(QAccessibleActionInterface::toggleAction()));
}

} // namespace
} // namespace qb
