// The states lab driven through its controls: the tabs, the scenes and their local actions, and the
// feedback preview's waits on the host's clock.
#include "core/app/l10n/app_localizations_ru.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_text.h"
#include "features/lab/screens/empty_scenes_preview.h"
#include "features/lab/screens/feedback_preview.h"
#include "features/lab/screens/lab_choice.h"
#include "features/lab/screens/lab_feedback_mark.h"
#include "features/lab/screens/states_lab.h"
#include "lab_host.h"
#include "support/qt_printers.h"
#include "support/ui/accessible_nodes.h"
#include "toolkit/scroll/scroll_view.h"

#include <QLabel>
#include <QLayout>

namespace qb {
namespace {

using namespace std::chrono_literals;

class StatesLabTest : public LabHost {
protected:
    void SetUp() override
    {
        LabHost::SetUp();
        lab = openLab(new StatesLab);
    }
    EmptyScenesPreview& scenes() const { return *lab->emptyScenes(); }
    FeedbackPreview& feedback() const { return *lab->feedback(); }
    void choose(LabEmptyScene scene)
    {
        input.click(scenes().choice(scene));
        host.time().flush();
    }
    void press(const QWidget* control)
    {
        ASSERT_TRUE(shown(control));
        input.click(control);
        host.time().flush();
    }
    void openFeedback()
    {
        input.click(keyed("states-lab-feedback-tab"));
        host.time().flush();
        ASSERT_NE(lab->feedback(), nullptr);
    }
    QString status() const { return keyed<KitText>("feedback-status")->text(); }
    StateAction* sceneRetry() const
    {
        auto* error = qobject_cast<ErrorState*>(scenes().stage());
        return error ? error->findChild<StateAction*>() : nullptr;
    }

    // The names of the headings assistive technology is shown inside `region`.
    static QStringList headingsIn(QWidget* region)
    {
        QStringList names;
        for (const AccessibleNode& node : shownAccessibleNodes(region)) {
            if (node.role == QAccessible::Heading)
                names.append(node.name);
        }
        return names;
    }

    StatesLab* lab = nullptr;
};

TEST_F(StatesLabTest, OpensOnTheMailSceneWithBothActionsAndNoReset)
{
    EXPECT_FALSE(lab->feedbackShown());
    EXPECT_EQ(lab->feedback(), nullptr);
    ASSERT_NE(lab->emptyScenes(), nullptr);
    EXPECT_TRUE(lab->emptyTab()->isSelected());
    EXPECT_FALSE(lab->feedbackTab()->isSelected());
    EXPECT_EQ(scenes().scene(), LabEmptyScene::mail);
    for (const LabEmptyScene scene : kLabEmptyScenes)
        EXPECT_EQ(scenes().choice(scene)->isSelected(), scene == LabEmptyScene::mail)
            << labEmptySceneName(scene).toStdString();
    auto* state = qobject_cast<EmptyState*>(scenes().stage());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->titleLabel()->text(), "Music is better shared");
    EXPECT_TRUE(shown(keyed("empty-scene-action")));
    EXPECT_TRUE(shown(keyed("empty-scene-invited")));
    EXPECT_FALSE(shown(scenes().resetButton()));
    EXPECT_FALSE(shown(scenes().note()));
}

TEST_F(StatesLabTest, SceneActionsMarkThemPressedAndOnlySearchClearsItsFilters)
{
    struct Case {
        LabEmptyScene scene;
        const char* action;
        bool note;
    };
    const Case cases[] = {
        {LabEmptyScene::mail, "empty-scene-action", true},         {LabEmptyScene::mail, "empty-scene-invited", true},
        {LabEmptyScene::conversation, "empty-scene-action", true}, {LabEmptyScene::saved, "empty-scene-action", true},
        {LabEmptyScene::search, "empty-scene-action", false},
    };
    listen(scenes().note());
    for (const Case& c : cases) {
        SCOPED_TRACE(labEmptySceneName(c.scene).toStdString() + " " + c.action);
        // From another scene, so every case starts clean.
        choose(LabEmptyScene::archive);
        choose(c.scene);
        announcements.clear();
        press(keyed(c.action));
        EXPECT_TRUE(scenes().pressed());
        EXPECT_EQ(shown(scenes().note()), c.note);
        EXPECT_TRUE(shown(scenes().resetButton()));
        const bool retained = scenes().stage()->findChild<LabRetainedTrack*>() != nullptr;
        EXPECT_EQ(retained, !c.note);
        if (c.note) {
            // The scene keeps its empty state; the note says nothing was sent, and says it aloud.
            EXPECT_NE(qobject_cast<EmptyState*>(scenes().stage()), nullptr);
            EXPECT_EQ(announcements, QStringList{"Preview only. No invitations or tracks were sent."});
        } else {
            auto* result = qobject_cast<LabLiveRegion*>(scenes().stage());
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->text(), "Filters cleared");
            EXPECT_EQ(headingsIn(result), QStringList{"Filters cleared"});
        }
        // The reset returns the scene to where it was.
        press(scenes().resetButton());
        EXPECT_FALSE(scenes().pressed());
        EXPECT_FALSE(shown(scenes().note()));
        EXPECT_FALSE(shown(scenes().resetButton()));
        EXPECT_NE(qobject_cast<EmptyState*>(scenes().stage()), nullptr);
    }
}

TEST_F(StatesLabTest, TheErrorSceneLoadsThenShowsTheMusicAndAnotherSceneCancelsTheWait)
{
    choose(LabEmptyScene::error);
    ASSERT_NE(sceneRetry(), nullptr);
    EXPECT_FALSE(shown(scenes().resetButton()));
    press(sceneRetry());
    EXPECT_EQ(scenes().phase(), LabFeedbackPhase::loading);
    EXPECT_TRUE(shown(scenes().resetButton()));
    host.time().advance(1599ms);
    EXPECT_EQ(scenes().phase(), LabFeedbackPhase::loading);
    host.time().advance(1ms);
    EXPECT_EQ(scenes().phase(), LabFeedbackPhase::success);
    auto* result = qobject_cast<LabLiveRegion*>(scenes().stage());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->text(), "Music is here");
    EXPECT_EQ(headingsIn(result), QStringList{"Music is here"});
    EXPECT_NE(result->findChild<LabRetainedTrack*>(), nullptr);
    EXPECT_FALSE(shown(scenes().note()));
    // The reset brings the error back.
    press(scenes().resetButton());
    EXPECT_NE(sceneRetry(), nullptr);

    // Another scene chosen mid-wait stays ready when the wait would have ended.
    press(sceneRetry());
    host.time().advance(800ms);
    choose(LabEmptyScene::library);
    host.time().advance(2000ms);
    EXPECT_EQ(scenes().scene(), LabEmptyScene::library);
    EXPECT_EQ(scenes().phase(), LabFeedbackPhase::ready);
    EXPECT_NE(qobject_cast<EmptyState*>(scenes().stage()), nullptr);
    EXPECT_FALSE(shown(scenes().resetButton()));
}

TEST_F(StatesLabTest, PlayingAgainRestartsTheWait)
{
    openFeedback();
    EXPECT_EQ(status(), "Ready to try");
    listen(feedback().statusRow());
    press(keyed("feedback-failure"));
    EXPECT_EQ(status(), "Updating");
    host.time().advance(1000ms);
    press(keyed("feedback-failure"));
    host.time().advance(1599ms);
    EXPECT_EQ(status(), "Updating");
    host.time().advance(1ms);
    EXPECT_EQ(status(), "Could not update");
    EXPECT_EQ(feedback().specimenMark()->loader()->outcome(), WaveformOutcome::failure);
    // Each change of the status is heard once; the second press changed nothing.
    EXPECT_EQ(announcements, (QStringList{"Updating", "Could not update"}));
}

TEST_F(StatesLabTest, OnlyTheFailureShowsTheNoteAndRetryWhichPlaysSuccess)
{
    openFeedback();
    const auto failureParts = [this] {
        return std::pair{shown(feedback().failureNote()), shown(keyed("feedback-retry"))};
    };
    EXPECT_EQ(failureParts(), std::pair(false, false)) << "ready";
    press(keyed("feedback-success"));
    EXPECT_EQ(failureParts(), std::pair(false, false)) << "loading";
    host.time().advance(1600ms);
    EXPECT_EQ(feedback().phase(), LabFeedbackPhase::success);
    EXPECT_EQ(failureParts(), std::pair(false, false)) << "success";
    press(keyed("feedback-failure"));
    host.time().advance(1600ms);
    EXPECT_EQ(failureParts(), std::pair(true, true)) << "failure";
    EXPECT_TRUE(shown(keyed("feedback-retained-track")));

    press(keyed("feedback-retry"));
    EXPECT_EQ(feedback().phase(), LabFeedbackPhase::loading);
    EXPECT_EQ(failureParts(), std::pair(false, false));
    host.time().advance(1600ms);
    EXPECT_EQ(status(), "Up to date");

    // The reset returns to ready at once and no wait is left to change it.
    press(keyed("feedback-failure"));
    press(feedback().resetButton());
    host.time().advance(2000ms);
    EXPECT_EQ(status(), "Ready to try");
}

TEST_F(StatesLabTest, TheLabSwitchAndThePlatformReduceMotion)
{
    openFeedback();
    LabToggle* toggle = keyed<LabToggle>("feedback-reduced-motion");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn());
    press(toggle);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(feedback().specimenMark()->loader()->reducedMotion());
    press(toggle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(feedback().specimenMark()->loader()->reducedMotion());

    host.motion().setDisableAnimations(true);
    host.time().flush();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(toggle->isEnabled());
    input.click(toggle);
    host.time().flush();
    EXPECT_TRUE(toggle->isOn()) << "a press does nothing while the platform reduces motion";
    host.motion().setDisableAnimations(false);
    host.time().flush();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(toggle->isEnabled());
}

TEST_F(StatesLabTest, SwitchingTabsDropsTheOtherPreviewAndItsWait)
{
    openFeedback();
    EXPECT_EQ(lab->emptyScenes(), nullptr);
    press(keyed("feedback-failure"));
    input.click(lab->emptyTab());
    host.time().flush();
    EXPECT_EQ(lab->feedback(), nullptr);
    // The wait that outlives its preview ends quietly.
    host.time().advance(2000ms);
    openFeedback();
    EXPECT_EQ(status(), "Ready to try");

    // Likewise a scene's wait.
    input.click(lab->emptyTab());
    host.time().flush();
    choose(LabEmptyScene::error);
    press(sceneRetry());
    openFeedback();
    host.time().advance(2000ms);
    input.click(lab->emptyTab());
    host.time().flush();
    EXPECT_EQ(scenes().scene(), LabEmptyScene::mail);
    EXPECT_EQ(scenes().phase(), LabFeedbackPhase::ready);
}

// In a scrolling page the stage keeps its least height, while each scene's column settles its size after
// it is placed: the column still gets all the height it needs.
class StatesLabScrolled : public LabHost {};

TEST_F(StatesLabScrolled, EveryScenesColumnHasTheHeightItNeeds)
{
    host.resize(640, 600);
    auto* scroll = new ScrollView;
    auto* lab = new StatesLab;
    scroll->setContent(lab);
    open(scroll);
    settle();
    for (const LabEmptyScene scene : kLabEmptyScenes) {
        SCOPED_TRACE(labEmptySceneName(scene).toStdString());
        lab->emptyScenes()->choice(scene)->activate();
        settle();
        auto* state = qobject_cast<EmptyState*>(lab->emptyScenes()->stage());
        ASSERT_NE(state, nullptr);
        QWidget* block = state->block();
        EXPECT_GE(block->height(), block->layout()->heightForWidth(block->width()));
        EXPECT_GE(block->y(), 0);
        EXPECT_LE(block->geometry().bottom(), state->height() - 1);
        EXPECT_LT(state->picture()->geometry().bottom(), state->titleLabel()->y());
    }
}

TEST_F(StatesLabTest, SpeaksRussian)
{
    const AppLocalizationsRu russian;
    host.localizations().setLocalizations(russian);
    host.time().flush();
    auto* state = qobject_cast<EmptyState*>(scenes().stage());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->titleLabel()->text(), "Музыка, которой хочется делиться");
    openFeedback();
    EXPECT_EQ(status(), "Готов к проверке");
}

} // namespace
} // namespace qb
