#include "composer_parts_host.h"
#include "core/app/theme/app_theme_context.h"
#include "core/utils/async/spawn_detached.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/screens/filled_media.h"
#include "support/await_task.h"

namespace qb {
namespace {

Media trackOf(MediaStatus status)
{
    Track track;
    track.id = QStringLiteral("t1");
    track.status = status;
    if (status == MediaStatus::ready) {
        track.name = QStringLiteral("Harbour Lights");
        track.artistName = QStringLiteral("Vega");
    }
    return track;
}

using FilledMediaTest = ComposerParts;

TEST_F(FilledMediaTest, EndsWithRetryForAFailureThenTheLockOrTheClearButton)
{
    struct Case {
        const char* name;
        MediaStatus status;
        bool locked;
        bool retry;
    };
    for (const Case& c :
         {Case{"ready", MediaStatus::ready, false, false}, Case{"locked", MediaStatus::ready, true, false},
          Case{"failed", MediaStatus::failed, false, true},
          Case{"failed and locked", MediaStatus::failed, true, true}}) {
        int clears = 0;
        auto* card = add(new FilledMedia(trackOf(c.status), c.locked, [&] { ++clears; }));
        EXPECT_EQ(card->retryButton() != nullptr, c.retry) << c.name;
        EXPECT_EQ(card->lock() != nullptr, c.locked) << c.name;
        EXPECT_EQ(card->clearButton() != nullptr, !c.locked) << c.name;
        if (card->clearButton()) {
            input.click(card->clearButton());
            EXPECT_EQ(clears, 1) << c.name;
        }
        delete card;
    }
}

TEST_F(FilledMediaTest, APendingMediaShowsTheMutedPendingTexts)
{
    auto* card = add(new FilledMedia(trackOf(MediaStatus::pending), false, {}));
    EXPECT_EQ(card->title()->text(), "Getting the track...");
    EXPECT_EQ(card->subtitle()->text(), "Metadata is on its way");
    const QColor muted = *AppThemeContext::textMuted(card).titleMedium.color;
    EXPECT_EQ(card->title()->resolvedStyle()->color, muted);
    EXPECT_NE(muted, *AppThemeContext::textTheme(card).titleMedium.color);
}

TEST_F(FilledMediaTest, RetryResolvesTheFailedLinkAgain)
{
    awaitTask(scope->setUrl(QStringLiteral("https://open.spotify.com/track/broken-1")));
    ASSERT_EQ(state().media->status(), MediaStatus::failed);
    auto* card = add(new FilledMedia(*state().media, false, {}));
    EXPECT_EQ(card->subtitle()->resolvedStyle()->color, AppThemeContext::textDestructive(card).bodyMedium.color);
    input.click(card->retryButton());
    settle();
    EXPECT_EQ(sentTo("POST", "/api/media/v1/resolve"), 2);
}

} // namespace
} // namespace qb
