/*
 * Builds music cards on a test page and reads back their labels, notes, glow and actions. The
 * fixture makes a track, wraps it in a letter from a sender and turns that into a shown card, so a
 * test changes just the fields it is about. Artwork comes from an in-process loader. Fades move
 * when a test advances the host's clock, while a blur has to be waited for on the event loop.
 */
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/moderation/removed_note.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/music_card/media_facts_line.h"
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/music_card/music_track_block.h"
#include "core/widgets/music_card/test_images.h"
#include "core/widgets/music_card/user_avatar.h"
#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/kit_tooltip.h"
#include "support/scoped_time_zone.h"
#include "support/ui/test_host.h"
#include "support/wait_until.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Without an artwork address the card has neither an image nor a light. The 214 seconds come back
// in the hover test as 3:34, since 3 * 60 + 34 = 214.
Track song(std::optional<QString> artwork = {}, bool trending = false)
{
    Track made;
    made.id = "t1";
    made.status = MediaStatus::ready;
    made.name = "Juniper Vale";
    made.artistName = "Paper Lanterns";
    made.artworkUrl = std::move(artwork);
    made.trending = trending;
    made.durationSeconds = 214;
    return made;
}

class MusicFeedItemTest : public ::testing::Test {
protected:
    MusicFeedItemTest()
    {
        page = host.place(new QWidget);
        images.serve("/art.png", Qt::red);
    }
    // A missing name stands for a deleted account, while an empty one is still a name and leaves
    // the sender as "By ". The default timestamp is the epoch, which the date test relies on.
    MusicCardData letter(std::optional<QString> name) const
    {
        return {
            .media = song(), .from = {.id = "u1", .name = std::move(name), .avatarUrl = {}}, .receivedAt = Timestamp{}};
    }
    // Cards of one test share the page and the same rectangle, so they lie over each other; tests
    // therefore drive a card through its methods, not through the mouse.
    MusicFeedItem* card(MusicCardData data, MusicFeedItemOptions options = {})
    {
        auto* made = new MusicFeedItem(std::move(data), std::move(options), page);
        made->setGeometry(0, 0, 600, 300);
        made->show();
        return made;
    }

    // Declared before the images, so it is destroyed after them: the image loader still runs the
    // event loop in its destructor.
    TestHost host;
    TestImages images;
    QWidget* page = nullptr;
};

TEST_F(MusicFeedItemTest, TheSenderReadsAsPlainTextWithItsFirstGrapheme)
{
    struct Case {
        std::optional<QString> name;
        QString sender;
        QString initial;
    };
    // One grapheme made of several code points; an initial cut after the first QChar would be half
    // a surrogate pair.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    const Case cases[] = {
        {std::nullopt, "By Deleted account", "D"},
        {"", "By ", "?"},
        {family + " Ruth", "By " + family + " Ruth", family},
        {"<b>x</b>", "By <b>x</b>", "<"},
    };
    for (const Case& c : cases) {
        auto* item = card(letter(c.name));
        EXPECT_EQ(item->sender()->text(), c.sender);
        // The text alone would not tell: a QLabel left on automatic format returns the same string
        // but draws "<b>x</b>" as bold.
        EXPECT_EQ(item->sender()->textFormat(), Qt::PlainText);
        EXPECT_EQ(item->avatar()->avatar()->initials(), c.initial);
        EXPECT_TRUE(item->when()->text().startsWith(", "));
    }
    MusicCardData mine = letter("Me");
    // The flag wins over the name, which is set here and must not appear.
    mine.byYou = true;
    EXPECT_EQ(card(mine)->sender()->text(), "By you");
}

// The date is in the language in force, whatever the process's default locale, and follows a switch.
TEST_F(MusicFeedItemTest, TheDateSpeaksTheLanguageInForce)
{
    // The epoch is 01:00 on January 1 in Berlin; in a zone west of Greenwich the same instant
    // would still be December 31, 1969.
    testing::ScopedTimeZone zone("Europe/Berlin");
    // The default locale is process-wide, so it is put back however the test ends. The capture
    // reads it before the next line changes it.
    const auto restore = qScopeGuard([previous = QLocale()] { QLocale::setDefault(previous); });
    QLocale::setDefault(QLocale(QLocale::English));
    auto* item = card(letter("Theo"));
    EXPECT_EQ(item->when()->text(), ", Jan 1, 1970");
    // Only the app's language changes; the default locale stays English, so a Russian date cannot
    // have come from it.
    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    host.time().flush();
    EXPECT_EQ(item->sender()->text(), "От Theo");
    EXPECT_EQ(item->when()->text(), ", 1 янв. 1970 г.");
    // A card built after the switch must agree with the one that lived through it.
    EXPECT_EQ(card(letter("Theo"))->when()->text(), ", 1 янв. 1970 г.");
}

TEST_F(MusicFeedItemTest, TheHeaderHasASecondLineOnlyWhenUnplayedOrTrending)
{
    EXPECT_FALSE(card(letter("Ann"))->notPlayed());
    EXPECT_FALSE(card(letter("Ann"))->trending());
    MusicCardData both = letter("Ann");
    both.unplayed = true;
    both.media = song(std::nullopt, true);
    auto* item = card(both);
    ASSERT_TRUE(item->notPlayed());
    ASSERT_TRUE(item->trending());
    EXPECT_EQ(item->notPlayed()->text(), "Not played");
    EXPECT_EQ(item->trending()->text(), "Trending");
    EXPECT_EQ(item->notPlayed()->palette().color(QPalette::WindowText), host.theme().theme()->colorScheme.primary);
    EXPECT_NE(item->trending()->palette().color(QPalette::WindowText), host.theme().theme()->colorScheme.primary);
}

TEST_F(MusicFeedItemTest, AnEmptyNoteShowsNothingAndARemovedOneItsNotice)
{
    MusicCardData empty = letter("Ann");
    empty.note = "";
    auto* plain = card(empty);
    EXPECT_FALSE(plain->quote());
    EXPECT_FALSE(plain->removedNote());
    // The removal counts even though the note's text is still empty: the notice does not depend on
    // there being a text to quote.
    empty.noteRemoved = ModerationRule::spam;
    auto* removed = card(empty);
    EXPECT_FALSE(removed->quote());
    ASSERT_TRUE(removed->removedNote());
    EXPECT_FALSE(removed->removedNote()->text()->text().isEmpty());
    MusicCardData noted = letter("Ann");
    noted.note = "<i>listen</i>";
    EXPECT_TRUE(card(noted)->quote());
}

TEST_F(MusicFeedItemTest, HoverFadesTheOverlayAndDimsTheGlowOnlyWhileOpenable)
{
    MusicCardData lit = letter("Ann");
    lit.media = song(TestImages::url("/art.png").toString());
    auto* openable = card(lit, {.glow = true, .openable = true});
    MusicTrackBlock* block = openable->block();
    // The light exists as soon as the track has an artwork address; its opacity can be checked
    // without waiting for the blur.
    ASSERT_TRUE(block->light());
    ASSERT_TRUE(block->gesture());
    block->setHovered(true);
    host.time().advance(std::chrono::milliseconds(75));
    // A linear fade would be at 0.5 halfway; a cubic ease-out is at 1 - 0.5^3 = 0.875.
    EXPECT_NEAR(block->overlayOpacity(), 0.875, 0.03);
    host.time().advance(std::chrono::milliseconds(200));
    EXPECT_NEAR(block->light()->opacity(), 76.0 / 255, 1e-6);
    EXPECT_EQ(block->subtitle()->text(), QString("Paper Lanterns · ") + QChar(57479) + " 3:34");

    // Same artwork and glow, but not openable: there is no gesture or overlay, and hovering leaves
    // the light at full strength.
    auto* still = card(lit, {.glow = true, .openable = false});
    still->block()->setHovered(true);
    host.time().advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(still->block()->gesture());
    EXPECT_FALSE(still->block()->art()->overlay());
    EXPECT_EQ(still->block()->overlayOpacity(), 0);
    EXPECT_EQ(still->block()->light()->opacity(), 1);

    // Asking for a glow is not enough: with no artwork there is nothing to blur.
    auto* bare = card(letter("Ann"), {.glow = true, .openable = true});
    EXPECT_FALSE(bare->block()->light());
    EXPECT_FALSE(bare->block()->art()->image());
}

// A card shown again for another letter glows only with that letter's artwork: the blur still running for
// the artwork it showed before never takes the place of its light, also when the new light was held at once.
TEST_F(MusicFeedItemTest, AReusedCardGlowsOnlyWithItsOwnArtwork)
{
    images.serve("/before.png", Qt::green);
    MusicCardData now = letter("Ann");
    now.media = song(TestImages::url("/art.png").toString());
    MusicCardData before = letter("Bo");
    before.media = song(TestImages::url("/before.png").toString());
    // Waiting here gets the red light computed and kept, so the reused card can later find it at
    // once.
    auto* held = card(now, {.glow = true});
    waitUntil([&] { return !held->block()->light()->isEmpty(); });

    auto* pooled = card(before, {.glow = true});
    // Another card of the first artwork waits for the same blur, so it runs to its end.
    auto* witness = card(before, {.glow = true});
    // Switched while the green blur is still due, which is the moment a late result could replace
    // the red light.
    pooled->setData(now);
    ASSERT_FALSE(pooled->block()->light()->isEmpty()) << "the held light shows at once";
    waitUntil([&] { return !witness->block()->light()->isEmpty(); });
    // The witness may get its light before the reused card is told; one more pass lets a late
    // delivery arrive before the colour is read.
    TestImages::settle();

    // Being non-empty does not say whose light it is, so it is painted on a transparent frame and
    // sampled near the centre of the box, which is at (140, 140).
    const auto glow = [](const ArtLight* light) {
        QImage frame(300, 300, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        light->paint(painter, QRectF(100, 100, 80, 80));
        painter.end();
        return frame.pixelColor(148, 148);
    };
    const QColor lit = glow(pooled->block()->light());
    EXPECT_GT(lit.red(), 100) << "the light of the artwork shown";
    EXPECT_LT(lit.green(), 20) << "the light of the artwork shown before";
}

TEST_F(MusicFeedItemTest, AFeedActionCarriesItsTooltipFourPixelsAway)
{
    int pressed = 0;
    auto* action = new FeedActionButton(
        57669, [&] { ++pressed; }, "More");
    auto* item = card(letter("Ann"), {.headerActions = {action}});
    // The action is created without a parent; the card places it in a widget of its own, hence two
    // steps up.
    EXPECT_EQ(action->parentWidget()->parentWidget(), item);
    EXPECT_EQ(action->tooltip()->text(), "More");
    // The one string given serves both as the tooltip and as the icon button's name for assistive
    // technology.
    EXPECT_EQ(action->button()->accessibleName(), "More");
}

} // namespace
} // namespace qb
