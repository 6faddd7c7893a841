// The library read writes its answer as text straight from the shares; these pin its bytes to the ones
// the whole answer dumped as one value would have.
#include "core/data/sources/remote/mock/library_share_writer.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_replies.h"
#include "mock_world_fixture.h"
#include "json/json_writer.h"

namespace qb {
namespace {

using MockLibraryTextsTest = MockWorldTest;

// Both halves of `w`, written as text and dumped as one value, under each page query.
void expectWrittenAsDumped(MockWorld& w)
{
    const QHash<QString, QString> pages[] = {
        {},
        {{"limit", "3"}},
        {{"cursor", "2"}, {"limit", "4"}},
        {{"cursor", "13"}, {"limit", "5"}},
        {{"cursor", "99"}},
        {{"cursor", "x"}, {"limit", "0"}},
    };
    for (const bool archived : {false, true}) {
        for (const QHash<QString, QString>& page : pages) {
            SCOPED_TRACE(::testing::Message() << "archived " << archived << ", " << page.size() << " page keys, cursor "
                                              << page.value("cursor").toStdString());
            const MockRouteRequest request{.query = page};
            const LibraryQuery query{.archived = archived};
            const QList<LibraryShare> shares = w.library(query);
            const QByteArray written = MockReplies::writtenPage(
                shares.size(), request, [&](JsonWriter& out, qsizetype i) { writeLibraryShare(out, shares.at(i)); });
            const JsonValue dumped = MockReplies::pageEnvelope(MockReplies::jsonItems(shares), request);
            EXPECT_EQ(written.toStdString(), dumped.dump());
        }
    }
}

TEST_F(MockLibraryTextsTest, PagesOfEveryScenarioAreTheDumpedEnvelope)
{
    for (const MockScenario scenario : kAllScenarios) {
        SCOPED_TRACE(scenarioName(scenario).toStdString());
        MockWorld w = world(scenario);
        expectWrittenAsDumped(w);
    }
}

// Reactions, listening, archiving and the passing of time show in the next read's text.
TEST_F(MockLibraryTextsTest, ChangedSharesAreWrittenAsDumped)
{
    MockWorld w = world(MockScenario::resolving);
    expectWrittenAsDumped(w);
    const QString first = w.library().first().id;
    ASSERT_TRUE(w.putReaction(first, Reaction::fire, QStringLiteral("again \"quoted\" ✓")));
    ASSERT_TRUE(w.updateShare(w.library().last().id, true, true));
    pass(std::chrono::hours(1));
    expectWrittenAsDumped(w);
    ASSERT_TRUE(w.deleteReaction(first));
    expectWrittenAsDumped(w);
}

// Every optional key set and every escape a text can need, on an album and on a bare track.
TEST_F(MockLibraryTextsTest, EveryKeyAndEscapeIsWrittenAsDumped)
{
    const QString awkward = QStringLiteral("tab\t nl\n \"q\" back\\ slash/ \u0001 \u007f é ✓ 🎸 ") + QChar(0xD800);
    Album album = MockCatalog::albumAt(1);
    album.trackCount = 12;
    album.releaseDate = QDate(1999, 2, 3);
    album.name = awkward;
    album.trending = true;
    MediaLink link;
    link.platformId = "X";
    link.url = "https://x.invalid/a?b=1&c=\"";
    link.durationSeconds = -4;
    album.links.append(link);
    const LibraryShare base = world().library().first();
    LibraryShare full = base.copyWith({.archived = true,
                                       .listened = true,
                                       .media = album,
                                       .note = awkward,
                                       .noteRemoved = ModerationRule::spam,
                                       .reactedAt = ago(std::chrono::hours(2)).toUtc(),
                                       .reaction = Reaction::fire,
                                       .reactionMessage = QString(),
                                       .reactionMessageRemoved = ModerationRule::harassment,
                                       .receivedAt = now()});
    full.id = awkward;
    full.from = {"user-gone", awkward, "https://a.invalid/1.png", true};
    full.vibe = Vibe::joy;
    full.replyTo = ReplyReference{"lib-1", awkward};
    LibraryShare sparse = base.copyWith({.archived = false,
                                         .listened = false,
                                         .media = Track(),
                                         .note = clear,
                                         .noteRemoved = clear,
                                         .reactedAt = clear,
                                         .reaction = clear,
                                         .reactionMessage = clear,
                                         .reactionMessageRemoved = clear});
    sparse.from = {"me", std::nullopt, std::nullopt, false};
    sparse.vibe = std::nullopt;
    sparse.replyTo = ReplyReference{"lib-2", std::nullopt};
    for (const LibraryShare& share : {full, sparse}) {
        QByteArray written;
        JsonWriter out(written);
        writeLibraryShare(out, share);
        EXPECT_EQ(written.toStdString(), share.toJson().dump());
    }
}

// Times are written without the calendar classes: around the epoch, leap days, century rules, the ends of
// four-digit years and past them, with and without a sub-millisecond part, held as UTC or local.
TEST_F(MockLibraryTextsTest, TimesAreWrittenAsDumped)
{
    const auto at = [](const char* text) { return Timestamp::parse(QString::fromLatin1(text)).value(); };
    const LibraryShare base = world().library().first();
    const Timestamp times[] = {
        Timestamp::fromMicros(0, true),
        Timestamp::fromMicros(-1, true),
        Timestamp::fromMicros(999, true),
        Timestamp::fromMicros(-86'400'000'001, false),
        at("2000-02-29T23:59:59.999999Z"),
        at("1900-02-28T12:00:00.001Z"),
        at("1900-03-01T00:00:00Z"),
        at("2100-12-31T23:59:59.500+03:00"),
        Timestamp::fromMicros(-62167219200000000 + 1),
        at("9999-12-31T23:59:59.999999Z"),
        Timestamp::fromMicros(253402300800000000),
        Timestamp::fromMicros(-62167219200000000 - 876544),
        at("1969-12-31T23:59:59.999Z"),
        at("2026-12-15T01:48:12.197424"),
    };
    for (const Timestamp& time : times) {
        SCOPED_TRACE(time.toIso8601().toStdString());
        const LibraryShare share = base.copyWith({.reactedAt = time, .receivedAt = time});
        QByteArray written;
        JsonWriter out(written);
        writeLibraryShare(out, share);
        EXPECT_EQ(written.toStdString(), share.toJson().dump());
    }
}

} // namespace
} // namespace qb
