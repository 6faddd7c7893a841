// The design labs in the running application, reached from the About page's debug group: the states lab
// through three scenes and each phase of its feedback tab, then the vibe lab with a vibe chosen and the
// real composer opened from its tile.
#include "core/data/models/enum_names.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/scroll/screen_header_back_button.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "demo/demo_app.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/lab/screens/empty_scenes_preview.h"
#include "features/lab/screens/feedback_preview.h"
#include "features/lab/screens/lab_choice.h"
#include "features/lab/screens/states_lab.h"
#include "features/lab/screens/vibe_lab.h"
#include "features/profile/screens/settings_door.h"
#include "toolkit/scroll/scroll_view.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

struct LabsCase {
    DemoSettings settings;
    QString tab;
    QString about;
};

void PrintTo(const LabsCase& c, std::ostream* out)
{
    *out << lookName(c.settings);
}

LabsCase labsCase(AppLocale language, ThemeMode theme)
{
    const bool ru = language == AppLocale::ru;
    return {
        .settings = {.language = language, .theme = theme, .density = AppDensity::comfortable, .debugUnlocked = true},
        .tab = ru ? QStringLiteral("Профиль") : QStringLiteral("Profile"),
        .about = ru ? QStringLiteral("О приложении") : QStringLiteral("About")};
}

class DemoLabs : public ::testing::TestWithParam<LabsCase> {
protected:
    // The settings door of that title, shown or not.
    SettingsDoor* door(const QString& title) const
    {
        for (SettingsDoor* door : app.window().findChildren<SettingsDoor*>())
            if (door->isVisible() && door->title() == title)
                return door;
        return nullptr;
    }
    // Scrolls the settings page that holds `inside` to its end, where the debug group and a lab's tile are.
    void scrollToEnd(QWidget* inside)
    {
        QWidget* page = inside;
        while (page && !qobject_cast<ScrollView*>(page))
            page = page->parentWidget();
        ASSERT_TRUE(page);
        QTest::keyClick(page, Qt::Key_End);
        ASSERT_TRUE(app.idle([] { return true; }));
    }
    // The debug group's door to a lab, from the About page.
    void openLab(const QString& title)
    {
        ASSERT_TRUE(app.idle([&] { return door(title) != nullptr; })) << "no door " << title.toStdString();
        if (door(title)->visibleRegion().isEmpty())
            scrollToEnd(door(title));
        click(door(title));
    }
    void choose(LabEmptyScene scene)
    {
        click(statesLab()->emptyScenes()->choice(scene));
        ASSERT_TRUE(app.idle([&] { return statesLab()->emptyScenes()->scene() == scene; }));
    }
    StatesLab* statesLab() const { return findShown<StatesLab>(&app.window()); }
    VibeLab* vibeLab() const { return findShown<VibeLab>(&app.window()); }
    FeedbackPreview* feedback() const { return statesLab() ? statesLab()->feedback() : nullptr; }

    DemoApp app{GetParam().settings};
};

TEST_P(DemoLabs, TheStatesLabThenTheVibeLabFromTheDebugGroup)
{
    const LabsCase& c = GetParam();
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    const auto tab = [&] { return findControl(&app.window(), QAccessible::Button, c.tab); };
    ASSERT_TRUE(app.idle([&] { return tab() != nullptr; }));
    click(tab());
    ASSERT_TRUE(app.idle([&] { return door(c.about) != nullptr; }));
    click(door(c.about));

    // The states lab: three scenes, the search scene's filters cleared.
    openLab(QStringLiteral("States lab"));
    ASSERT_TRUE(app.idle([&] { return statesLab() && statesLab()->emptyScenes(); })) << "no states lab";
    app.shot(QStringLiteral("states-lab-mail"));
    choose(LabEmptyScene::saved);
    app.shot(QStringLiteral("states-lab-saved"));
    choose(LabEmptyScene::search);
    click(statesLab()->findChild<QWidget*>(QStringLiteral("empty-scene-action")));
    ASSERT_TRUE(app.idle([&] { return statesLab()->emptyScenes()->pressed(); }));
    app.shot(QStringLiteral("states-lab-search-cleared"));
    choose(LabEmptyScene::error);
    app.shot(QStringLiteral("states-lab-error"));

    // The feedback tab in each phase; the loader moves while it loads, so that shot waits for no stillness.
    click(statesLab()->feedbackTab());
    ASSERT_TRUE(app.idle([&] { return feedback() != nullptr; }));
    app.shot(QStringLiteral("states-lab-feedback-ready"));
    {
        // Loading lasts as long as a wait, held here until shot however slowly the machine lets the demo look.
        const auto held = app.holdWaits();
        click(feedback()->successButton());
        ASSERT_TRUE(waitUntil([&] { return feedback()->phase() == LabFeedbackPhase::loading; }));
        app.shot(QStringLiteral("states-lab-feedback-loading"));
    }
    ASSERT_TRUE(app.idle([&] { return feedback()->phase() == LabFeedbackPhase::success; }));
    app.shot(QStringLiteral("states-lab-feedback-success"));
    click(feedback()->failureButton());
    ASSERT_TRUE(app.idle([&] { return feedback()->phase() == LabFeedbackPhase::failure; }));
    app.shot(QStringLiteral("states-lab-feedback-failure"));

    // Back to About, and into the vibe lab: a vibe on the letter, then the real composer from the tile.
    const auto back = [&] { return findShown<ScreenHeaderBackButton>(&app.window()); };
    ASSERT_TRUE(back());
    click(back());
    ASSERT_TRUE(app.idle([&] { return !statesLab(); }));
    openLab(QStringLiteral("Vibe lab"));
    ASSERT_TRUE(app.idle([&] { return vibeLab() != nullptr; })) << "no vibe lab";
    click(vibeLab()->picker()->selector()->slotBox(int(Vibe::tenderness)));
    ASSERT_TRUE(app.idle([&] { return vibeLab()->chosen() == Vibe::tenderness; }));
    app.shot(QStringLiteral("vibe-lab"));
    scrollToEnd(vibeLab());
    app.shot(QStringLiteral("vibe-lab-letter"));
    click(vibeLab()->composerTile());
    ASSERT_TRUE(app.idle([&] { return findShown<ComposerSheetBody>(&app.window()) != nullptr; })) << "no composer";
    app.shot(QStringLiteral("vibe-lab-composer"));
}

INSTANTIATE_TEST_SUITE_P(Looks, DemoLabs,
                         ::testing::Values(labsCase(AppLocale::en, ThemeMode::light),
                                           labsCase(AppLocale::ru, ThemeMode::dark)),
                         [](const ::testing::TestParamInfo<LabsCase>& info) {
                             return (toName(info.param.settings.language) + QLatin1Char('_') +
                                     toName(info.param.settings.theme))
                                 .toStdString();
                         });

} // namespace
} // namespace qb::demo
