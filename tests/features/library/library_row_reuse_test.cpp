// A row of the library feed taken from the pool for another share shows exactly what a new row of that
// share shows, whatever the share it showed before.
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/reaction/panel/reaction_segments.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/text_field_controller.h"
#include "features/library/screens/archived_item.h"
#include "features/library/screens/library_feed_row.h"
#include "features/library/screens/library_item_card.h"
#include "library_fixture_shares.h"
#include "support/ui/test_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 640;

// Everything a card can show at once, so that whatever the next share lacks has to go.
LibraryShare everything()
{
    LibraryShare share = shareOf({"before", "Harbour Lights", "Vega", "Nora", Vibe::joy, false, Reaction::fire, 5});
    Track track = *share.media.track();
    track.status = MediaStatus::ready;
    track.artworkUrl = QStringLiteral("https://images.test/before.jpg");
    track.trending = true;
    track.durationSeconds = 215;
    share.media = track;
    share.note = QStringLiteral("Listen to the bridge");
    share.reactionMessage = QStringLiteral("Loved the horns");
    return share;
}

LibraryShare ready(LibraryShare share)
{
    Track track = *share.media.track();
    track.status = MediaStatus::ready;
    track.durationSeconds = 184;
    share.media = track;
    return share;
}

struct Case {
    const char* name;
    LibraryShare share;
    bool archived = false;
};

QList<Case> cases()
{
    LibraryShare reacted = ready(shareOf({"reacted", "Slow Water", "Ines", "Ada", std::nullopt, true, Reaction::good}));
    LibraryShare message =
        ready(shareOf({"message", "Paper Moon", "Juno", "Ben", Vibe::tension, false, Reaction::skip}));
    message.reactionMessage = QStringLiteral("On repeat all week");
    message.note = QStringLiteral("For the drive home");
    LibraryShare archived = ready(shareOf({"archived", "Old Roads", "Pim", "Cy", std::nullopt, true, Reaction::good}));
    archived.reactionMessage = QStringLiteral("Nice");
    archived.archived = true;
    // Still being looked up: no name, no artist, nothing to show but the placeholders.
    LibraryShare resolving = shareOf({"resolving", std::nullopt, std::nullopt, "Dee"});
    LibraryShare moderated = ready(shareOf({"moderated", "Static", "Rue", "Eve", std::nullopt, false, Reaction::good}));
    moderated.noteRemoved = ModerationRule::spam;
    moderated.reactionMessageRemoved = ModerationRule::harassment;
    return {{"reacted", reacted},
            {"with message", message},
            {"archived", archived, true},
            {"resolving", resolving},
            {"moderated", moderated}};
}

LibraryFeedRow* rowOf(const LibraryShare& share, bool archived, QWidget* parent)
{
    auto* row = new LibraryFeedRow(
        {.share = share, .leadingRule = archived},
        [&share, archived](QWidget* column) -> LibraryCard* {
            if (archived)
                return new ArchivedItem(share, column);
            return new LibraryItemCard(share, column);
        },
        parent);
    row->show();
    return row;
}

// Every part of the row in sight, in tree order: its kind, where it stands, and what it says.
QStringList shot(LibraryFeedRow* row)
{
    row->setGeometry(0, 0, kWidth, row->heightForWidth(kWidth));
    // The lights follow their artwork within the turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QStringList parts;
    for (const QWidget* part : row->findChildren<QWidget*>()) {
        if (!part->isVisibleTo(row))
            continue;
        const QRect box(part->mapTo(row, QPoint()), part->size());
        QString says = part->accessibleName();
        if (const auto* label = qobject_cast<const QLabel*>(part))
            says += u'|' + label->text();
        if (const auto* text = dynamic_cast<const KitReadableText*>(part))
            says += u'|' + text->readableText();
        parts.append(QStringLiteral("%1 %2,%3 %4x%5 %6")
                         .arg(QLatin1String(part->metaObject()->className()), QString::number(box.x()),
                              QString::number(box.y()), QString::number(box.width()), QString::number(box.height()),
                              says));
    }
    return parts;
}

TEST(LibraryRowReuse, APooledRowShowsWhatANewRowOfTheShareShows)
{
    for (const Case& c : cases()) {
        TestHost host(QSize(1400, 900));
        auto* ground = host.place(new QWidget);
        // Focus rests outside the rows: a row that holds it is never pooled.
        auto* focus = new QWidget(ground);
        focus->setFocusPolicy(Qt::StrongFocus);
        focus->show();
        focus->setFocus();
        LibraryFeedRow* pooled = rowOf(everything(), c.archived, ground);
        host.time().advance(1s);
        shot(pooled);
        const auto slots = [&] {
            auto* card = dynamic_cast<LibraryItemCard*>(pooled->card());
            return card ? card->panel()->segments()->selector()->slotBox(0) : nullptr;
        };
        InkPillSlotBox* const slot = slots();
        // In the pool the row is hidden; it comes back showing the new share.
        pooled->hide();
        ASSERT_TRUE(pooled->reuse({.share = c.share, .leadingRule = c.archived})) << c.name;
        pooled->show();

        auto* fresh = rowOf(c.share, c.archived, ground);
        fresh->move(kWidth + 20, 0);
        host.time().advance(1s);
        // The focus its message field took as the reaction was set shows as the field's outline: not the share.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        EXPECT_EQ(shot(pooled), shot(fresh)) << c.name;
        // The reaction selector of a card is built once, whatever it shows after.
        EXPECT_EQ(slots(), slot) << c.name;
        if (!c.archived) {
            auto* card = static_cast<LibraryItemCard*>(pooled->card());
            EXPECT_EQ(card->share(), c.share) << c.name;
            EXPECT_EQ(card->message()->text(), c.share.reactionMessage.value_or(QString())) << c.name;
        }
    }
}

// A row renewed for the share it already shows, or shown again, tells the share's age as it is then.
TEST(LibraryRowReuse, ARowRenewedOrShownAgainTellsTheAgeNow)
{
    for (const bool archived : {false, true}) {
        SCOPED_TRACE(archived ? "archived" : "live");
        TestHost host;
        auto* ground = host.place(new QWidget);
        LibraryShare share = everything();
        share.archived = archived;
        share.receivedAt = host.time().now().plusMicros(-2 * 60'000'000LL);
        LibraryFeedRow* row = rowOf(share, archived, ground);
        host.time().flush();
        const auto age = [&] { return row->findChild<MusicFeedItem*>()->when()->text(); };
        EXPECT_EQ(age(), ", 2 min ago");

        host.time().setNow(host.time().now().plusMicros(20 * 60'000'000LL));
        row->hide();
        ASSERT_TRUE(row->reuse({.share = share, .leadingRule = archived}));
        row->show();
        EXPECT_EQ(age(), ", 22 min ago") << "renewed for the same share";

        host.time().setNow(host.time().now().plusMicros(10 * 60'000'000LL));
        row->hide();
        row->show();
        EXPECT_EQ(age(), ", 32 min ago") << "shown again";
    }
}

// A share leaving its list starts folded: it gets a row of its own, as does a row that has folded.
TEST(LibraryRowReuse, ARowThatFoldedAndAShareThatLeavesAreNotReused)
{
    TestHost host;
    auto* ground = host.place(new QWidget);
    const LibraryShare share = everything();
    LibraryFeedRow* row = rowOf(share, false, ground);
    EXPECT_FALSE(row->reuse({.share = share, .departing = true}));
    row->setDeparting(true);
    EXPECT_FALSE(row->reuse({.share = share}));
}

} // namespace
} // namespace qb
