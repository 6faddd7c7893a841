// The library read writes its answer from each share's kept text; these pin its bytes to the ones the
// whole answer dumped as one value would have.
#include "core/data/sources/remote/mock/mock_replies.h"
#include "mock_world_fixture.h"

namespace qb {
namespace {

using MockLibraryTextsTest = MockWorldTest;

// Both halves of `w`, written from the kept texts and dumped as one value, under each page query.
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
            const QByteArray written = MockReplies::writtenPage(w.libraryTexts(query), request);
            const JsonValue dumped = MockReplies::pageEnvelope(MockReplies::jsonItems(w.library(query)), request);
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

// A kept text is checked against the share's value as the read shows it, so reactions, listening,
// archiving and the passing of time are written anew.
TEST_F(MockLibraryTextsTest, AKeptTextFollowsItsShare)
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

} // namespace
} // namespace qb
