#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_outbox_letter.h"
#include "core/data/sources/remote/mock/mock_scenario.h"
#include "platform/preferences_error.h"
#include "support/await_task.h"
#include "support/memory_preferences.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(MockScenario, NamesAndChoices)
{
    struct Case {
        MockScenario scenario;
        const char* label;
        const char* hint;
    };
    const Case cases[] = {
        {MockScenario::lived, "lived", "a person with history"},
        {MockScenario::newcomer, "newcomer", "just signed up, nothing yet"},
        {MockScenario::quiet, "quiet", "friends, but nothing new"},
        {MockScenario::resolving, "resolving", "tracks stuck and one failed"},
        {MockScenario::moderated, "moderated", "moderation removed some of your content"},
    };
    ASSERT_EQ(enumCount<MockScenario>(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(int(c.scenario), int(i));
        EXPECT_EQ(toName(c.scenario), QString::fromLatin1(c.label));
        EXPECT_EQ(debugChoice(c.scenario), (DebugChoice{c.label, c.hint}));
    }
}

TEST(MockScenario, ReadsTheExactNameAndFallsBackToLived)
{
    struct Case {
        std::optional<QVariant> stored;
        MockScenario scenario;
    };
    const Case cases[] = {
        {std::nullopt, MockScenario::lived},
        {QStringLiteral("lived"), MockScenario::lived},
        {QStringLiteral("newcomer"), MockScenario::newcomer},
        {QStringLiteral("quiet"), MockScenario::quiet},
        {QStringLiteral("resolving"), MockScenario::resolving},
        {QStringLiteral("moderated"), MockScenario::moderated},
        {QStringLiteral("Quiet"), MockScenario::lived},
        {QStringLiteral("MODERATED"), MockScenario::lived},
        {QStringLiteral(" quiet"), MockScenario::lived},
        {QStringLiteral("busy"), MockScenario::lived},
        {QString(), MockScenario::lived},
        {QVariant(2), MockScenario::lived},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored->toString().toStdString() : "absent");
        QVariantMap values;
        if (c.stored)
            values.insert(QStringLiteral("app.scenario"), *c.stored);
        EXPECT_EQ(MockScenarioX::read(MemoryPreferences(values)), c.scenario);
    }
}

TEST(MockScenario, WritesTheNameAndReadsItBack)
{
    MemoryPreferences preferences;
    awaitTask(MockScenarioX::write(preferences, MockScenario::resolving));
    EXPECT_EQ(preferences.values().value(QStringLiteral("app.scenario")), QStringLiteral("resolving"));
    EXPECT_EQ(MockScenarioX::read(preferences), MockScenario::resolving);

    preferences.setFailing(true);
    EXPECT_THROW(awaitTask(MockScenarioX::write(preferences, MockScenario::quiet)), PreferencesError);
    EXPECT_EQ(MockScenarioX::read(preferences), MockScenario::resolving);
}

TEST(MockOutboxLetter, CopyWithReplacesOnlyWhatItIsGiven)
{
    const Timestamp sent = Timestamp::fromMicros(1'700'000'000'000'000, false);
    const MockOutboxLetter letter{
        .id = QStringLiteral("sent-invite-1"),
        .media = MockCatalog::trackAt(1),
        .sentTo = CorrespondentRef{QStringLiteral("invite-1"), QString(), std::nullopt, false},
        .sentAt = sent,
        .note = QStringLiteral("For you"),
        .noteRemoved = ModerationRule::spam,
        .vibe = Vibe::joy,
        .friendReaction = MockOutboxReaction{Reaction::good, std::nullopt, sent.plusMicros(1)},
        .archivedAt = sent.plusMicros(2),
        .awaitingInviteId = QStringLiteral("invite-1"),
    };

    EXPECT_EQ(letter.copyWith({}), letter);

    MockOutboxLetter expected = letter;
    expected.awaitingInviteId.reset();
    EXPECT_EQ(letter.copyWith({.awaitingInviteId = clear}), expected);

    const CorrespondentRef mia = MockCatalog::refFor(QStringLiteral("user-mia"), QStringLiteral("Mia"));
    const MockOutboxReaction fire{Reaction::fire, QStringLiteral("Wow"), sent.plusMicros(3)};
    expected = letter;
    expected.sentTo = mia;
    expected.friendReaction = fire;
    expected.archivedAt.reset();
    expected.awaitingInviteId = QStringLiteral("invite-2");
    EXPECT_EQ(letter.copyWith({.sentTo = mia,
                               .friendReaction = fire,
                               .archivedAt = clear,
                               .awaitingInviteId = QStringLiteral("invite-2")}),
              expected);
}

} // namespace
} // namespace qb
