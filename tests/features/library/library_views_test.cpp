#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/music_card/library_track_picker.h"
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/music_card/track_row.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "features/library/screens/archived_item.h"
#include "features/library/screens/library_item_card.h"
#include "features/library/screens/media_actions_sheet.h"
#include "features/library/screens/new_arrivals_pill.h"
#include "library_fixture_shares.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"
#include "toolkit/overlay_host.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

QStringList labelsUnder(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

class LibraryViews : public ::testing::Test {
protected:
    TestHost host;
    WindowInput input{&host};
};

TEST_F(LibraryViews, APillGoingToZeroFadesOutStillReadingTheLastCount)
{
    int taps = 0;
    auto* pill = host.place(new NewArrivalsPill(3, [&] { ++taps; }));
    EXPECT_EQ(pill->label(), "3 new tracks");
    EXPECT_EQ(pill->presence(), 1);
    input.click(pill->area());
    EXPECT_EQ(taps, 1);

    pill->setCount(0);
    host.time().advance(100ms);
    EXPECT_GT(pill->presence(), 0);
    EXPECT_LT(pill->presence(), 1);
    EXPECT_EQ(pill->label(), "3 new tracks");
    EXPECT_TRUE(pill->testAttribute(Qt::WA_TransparentForMouseEvents)) << "no input once it starts to leave";
    host.time().advance(200ms);
    EXPECT_EQ(pill->presence(), 0);
    EXPECT_FALSE(pill->area()->isVisible());

    pill->setCount(1);
    host.time().advance(300ms);
    EXPECT_EQ(pill->presence(), 1);
    EXPECT_EQ(pill->label(), "1 new track");
    EXPECT_EQ(pill->area()->accessibleName(), "1 new track");
}

TEST_F(LibraryViews, APillMadeWithZeroIsInvisibleAndCannotBeTapped)
{
    int taps = 0;
    auto* pill = host.place(new NewArrivalsPill(0, [&] { ++taps; }));
    host.time().advance(300ms);
    EXPECT_EQ(pill->presence(), 0);
    EXPECT_FALSE(pill->area()->isVisible());
    input.click(input.pointOf(pill));
    EXPECT_EQ(taps, 0);
}

TEST_F(LibraryViews, TheRussianLabelFollowsThePluralCategories)
{
    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    auto* pill = host.place(new NewArrivalsPill(1, {}));
    const QList<std::pair<int, QString>> cases{{1, "1 новый трек"},     {2, "2 новых трека"},  {5, "5 новых треков"},
                                               {11, "11 новых треков"}, {21, "21 новый трек"}, {22, "22 новых трека"}};
    for (const auto& [count, label] : cases) {
        pill->setCount(count);
        EXPECT_EQ(pill->label(), label) << count;
        EXPECT_EQ(pill->area()->accessibleName(), label) << count;
    }
}

TEST_F(LibraryViews, TheSheetListsOpenInThenTheActionsInTheirOrder)
{
    Track track;
    track.id = QStringLiteral("t1");
    track.status = MediaStatus::ready;
    track.name = QStringLiteral("Harbour Lights");
    track.artistName = QStringLiteral("Vega");
    const QList<QList<ContextMenuAction>> actionLists{
        {},
        {{.icon = 0xE0F9, .label = QStringLiteral("Archive")},
         {.icon = 0xE0F9, .label = QStringLiteral("Report"), .destructive = true}}};
    for (const QList<ContextMenuAction>& actions : actionLists) {
        auto* sheet = host.place(new MediaActionsSheet(track, {}, actions));
        QStringList labels;
        for (const KitTile* tile : sheet->group()->tiles())
            labels.append(tile->accessibleText());
        QStringList expected{QStringLiteral("Open in...")};
        for (const ContextMenuAction& action : actions)
            expected.append(action.label);
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(sheet->group()->tiles().first(), sheet->openTile());
        // Every tile's icon and words stand in one column.
        for (const KitTile* tile : sheet->group()->tiles()) {
            const auto startOf = [sheet](const QWidget* part) { return part->mapTo(sheet, QPoint()).x(); };
            EXPECT_EQ(startOf(tile->item()->prefix()), startOf(sheet->openTile()->item()->prefix()))
                << tile->accessibleText().toStdString();
            EXPECT_EQ(startOf(tile->item()->title()), startOf(sheet->openTile()->item()->title()))
                << tile->accessibleText().toStdString();
        }
        delete sheet;
    }
}

TEST_F(LibraryViews, APickerIsAColumnOfItsSharesAndATapHandsOneBack)
{
    auto* empty = host.place(new LibraryTrackPicker({}, {}));
    EXPECT_TRUE(empty->rows().isEmpty());
    EXPECT_EQ(empty->sizeHint().height(), 0);
    delete empty;

    std::optional<QString> picked;
    const QList<LibraryShare> shares =
        sharesOf({{"s1", "Harbour Lights", "Vega", "Nora"}, {"s2", "Low Tide", "Vega", "Theo"}});
    auto* picker = host.place(new LibraryTrackPicker(shares, [&](const LibraryShare& share) { picked = share.id; }));
    ASSERT_EQ(picker->rows().size(), 2);
    EXPECT_EQ(picker->rows()[1]->titleText()->text(), "Low Tide");
    input.click(picker->rows()[1]);
    EXPECT_EQ(picked, "s2");
}

// The root builds its pages before they stand under the localisations: a card made there is built once
// placed, and again in the language that comes next.
TEST_F(LibraryViews, ACardMadeOutsideTheLocalisationsIsBuiltOncePlacedAndRelabelled)
{
    const LibraryShare share = shareOf({"s1", "Harbour Lights", "Vega", "Nora"});
    auto* outside = new QWidget;
    auto* live = new LibraryItemCard(share, outside);
    auto* archived = new ArchivedItem(share, outside);
    EXPECT_FALSE(live->item());
    EXPECT_FALSE(archived->item());
    EXPECT_FALSE(live->panel()->isVisibleTo(outside)) << "the panel waits for its card";

    host.place(outside);
    host.time().advance(1ms);
    for (const LibraryCard* card : {static_cast<LibraryCard*>(live), static_cast<LibraryCard*>(archived)}) {
        const auto* item = card->findChild<MusicFeedItem*>();
        ASSERT_TRUE(item);
        EXPECT_TRUE(labelsUnder(item).contains(QStringLiteral("By Nora")));
    }
    EXPECT_TRUE(live->panel()->isVisible());

    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    host.time().advance(1ms);
    for (const LibraryCard* card : {static_cast<LibraryCard*>(live), static_cast<LibraryCard*>(archived)}) {
        EXPECT_TRUE(labelsUnder(card->findChild<MusicFeedItem*>()).contains(QStringLiteral("От Nora")));
    }
}

// Reply and Report answer someone else: the user's own share offers only what they can do with it.
TEST_F(LibraryViews, TheTrackSheetOffersReplyAndReportOnlyOnAnotherSendersShare)
{
    const QList<std::pair<const char*, QStringList>> cases{
        {"p-nora", {"Open in...", "Reply with a track", "Forward", "Archive", "Report"}},
        {"me", {"Open in...", "Forward", "Archive"}}};
    for (const auto& [sender, expected] : cases) {
        TestHost own;
        WindowInput keys{&own};
        LibraryShare share = shareOf({"s1", "Harbour Lights", "Vega", "Nora"});
        share.from.id = QLatin1String(sender);
        auto* card = own.place(new LibraryItemCard(share, nullptr));
        ASSERT_TRUE(card->moreButton());
        keys.click(card->moreButton());
        own.time().advance(500ms);
        const QList<QWidget*>& entries = own.overlays().entries();
        auto* sheet = entries.isEmpty() ? nullptr : entries.last()->findChild<MediaActionsSheet*>();
        ASSERT_TRUE(sheet) << sender;
        QStringList labels;
        for (const KitTile* tile : sheet->group()->tiles())
            labels.append(tile->accessibleText());
        EXPECT_EQ(labels, expected) << sender;
    }
}

} // namespace
} // namespace qb
