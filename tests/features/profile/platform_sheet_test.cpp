// The sheet that asks where the user listens, as media opening from a library card shows it when the
// profile has chosen no service.
#include "core/widgets/music_card/media_open.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "features/profile/screens/platform_picker/platform_picker_card.h"
#include "settings_page_host.h"
#include "support/platform/recording_url_opener.h"

namespace qb {
namespace {

class PrimaryPlatformSheet : public SettingsPageHost {
protected:
    void SetUp() override
    {
        SettingsPageHost::SetUp();
        PrimaryPlatformAsk::install(&askPrimaryPlatform);
    }
    void TearDown() override
    {
        PrimaryPlatformAsk::install({});
        SettingsPageHost::TearDown();
    }

    // The library of a profile without a primary platform; Enter on the first card's cover opens its
    // media at once.
    void openFirstMedia()
    {
        prepare(MockScenario::lived);
        ASSERT_EQ(world().me().primaryPlatformId, std::nullopt);
        openShell(ShellTab::library);
        settle();
        auto* cover = shell->findChild<MediaOpenGesture*>();
        ASSERT_NE(cover, nullptr);
        cover->setFocus(Qt::TabFocusReason);
        input.key(Qt::Key_Return);
        host.time().advance(500ms);
    }

    PlatformPickerCard* card() const { return sheet() ? sheet()->findChild<PlatformPickerCard*>() : nullptr; }

    RecordingUrlOpener urls;
    ServiceOverride<UrlOpener> opener{urls};
};

TEST_F(PrimaryPlatformSheet, TheChosenServiceIsWrittenAndTheMediaOpensThere)
{
    openFirstMedia();
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->findChild<PlatformAxisSelector*>(), nullptr);
    PlatformPickerList& list = *card()->list();
    ASSERT_NE(list.tiles(), nullptr);
    press(list.tiles()->tiles().first());
    host.time().advance(1s);
    EXPECT_EQ(bodiesTo("PATCH", kProfilePatch), QList<QByteArray>({R"({"primaryPlatformId":"SPOTIFY"})"}));
    ASSERT_EQ(urls.opened().size(), 1);
    EXPECT_TRUE(urls.opened().first().toString().startsWith("https://open.spotify.com/"))
        << urls.opened().first().toString().toStdString();
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(PrimaryPlatformSheet, DismissingTheSheetOpensNothing)
{
    openFirstMedia();
    ASSERT_NE(card(), nullptr);
    input.key(Qt::Key_Escape);
    host.time().advance(1s);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_TRUE(urls.opened().isEmpty());
    EXPECT_EQ(sentTo("PATCH", kProfilePatch), 0);
}

} // namespace
} // namespace qb
