/*
 * Exercises the JSON form of moderation reports and the fixed vocabularies for rules, reactions
 * and vibes. Report texts go through the support helpers read, roundTrip and readFailure, and the
 * results are compared as whole strings, so key order and time format count as much as the values.
 * The vocabulary tests walk tables that pair each enum value or token with its expected name or
 * label. Report tests that depend on local time share a fixture, while the plain tests need no
 * particular zone.
 */
#include "core/data/models/moderation_report.h"
#include "core/data/models/moderation_rule.h"
#include "core/data/models/reaction.h"
#include "core/data/models/vibe_energy.h"
#include "support/model_test_support.h"

namespace qb {
namespace {

// Tests on this fixture expect local time at UTC+05:30: a text without zone reading 18:04:56 has
// to come out as 12:34:56Z.
class ModerationModels : public LocalZoneTest {};

TEST_F(ModerationModels, ReportsWriteBackWhatTheyReadWithLocalTimes)
{
    const std::string text =
        R"({"id":"r1","target":{"kind":"user","id":"u9"},"reason":"inappropriate","createdAt":"2024-03-10T12:34:56.789012Z"})";
    // Keys must be written in the order of this text, and all six fraction digits must survive.
    EXPECT_EQ(roundTrip<ModerationReport>(text), text);
    EXPECT_EQ(roundTrip<ReportTarget>(R"({"kind":"share","id":"s1"})"), R"({"kind":"share","id":"s1"})");

    const auto report = read<ModerationReport>(text);
    EXPECT_EQ(report.target, (ReportTarget{ReportTargetKind::user, QStringLiteral("u9")}));
    // The false flag marks a local time: the Z in the text fixes the instant, but the report holds
    // it in local form and turns it back to UTC only when writing.
    EXPECT_EQ(report.createdAt, Timestamp::fromMicros(kNoonUtcMicros + 789012, false));
}

TEST_F(ModerationModels, UnrecognisedKindsAndReasonsFallBack)
{
    // Neither "letter" nor "abuse" is a known token, yet reading succeeds. The time has no zone,
    // so 18:04:56 local minus 05:30 gives the 12:34:56.000Z expected below.
    const auto report = read<ModerationReport>(
        R"({"id":"r","target":{"kind":"letter","id":"s"},"reason":"abuse","createdAt":"2024-03-10T18:04:56.000"})");
    EXPECT_EQ(report.target.kind, ReportTargetKind::share);
    EXPECT_EQ(report.reason, ReportReason::other);
    // The fallbacks are what gets written, so reading and writing such a report does not preserve
    // its unknown tokens.
    EXPECT_EQ(
        report.toJson().dump(),
        R"({"id":"r","target":{"kind":"share","id":"s"},"reason":"other","createdAt":"2024-03-10T12:34:56.000Z"})");
}

TEST_F(ModerationModels, FailuresNameTheKey)
{
    struct Case {
        std::string text;
        const char* expected;
    };
    // A missing key reads as Null, and a failure inside the target names the inner key, "kind",
    // without its parent. An unreadable date is reported differently: the message quotes the text
    // and names no key.
    const Case cases[] = {
        {R"({"id":"r","target":{"id":"s"},"reason":"spam","createdAt":"2024-03-10T12:34:56Z"})",
         "kind | Invalid type of key \"kind\" — Null, expected String"},
        {R"({"id":"r","target":"s","reason":"spam","createdAt":"2024-03-10T12:34:56Z"})",
         "target | Invalid type of key \"target\" — String, expected Map<String, Object?>"},
        {R"({"id":"r","target":{"kind":"share","id":"s"},"createdAt":"2024-03-10T12:34:56Z"})",
         "reason | Invalid type of key \"reason\" — Null, expected String"},
        {R"({"id":"r","target":{"kind":"share","id":"s"},"reason":"spam","createdAt":"10 March"})",
         "FormatError: Invalid date format\n10 March"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readFailure<ModerationReport>(c.text), QString::fromUtf8(c.expected));
}

TEST(ModerationValues, EqualityAndHashCoverEveryField)
{
    const auto report = read<ModerationReport>(
        R"({"id":"r","target":{"kind":"user","id":"u"},"reason":"spam","createdAt":"2024-03-10T12:34:56Z"})");
    EXPECT_EQ(qHash(report), qHash(ModerationReport(report)));
    // Each variant differs from the report in one value, one of them nested in the target, so
    // equality and hash must both look inside the target.
    ModerationReport otherKind = report;
    otherKind.target.kind = ReportTargetKind::share;
    ModerationReport otherReason = report;
    otherReason.reason = ReportReason::harassment;
    for (const auto& other : {otherKind, otherReason}) {
        EXPECT_NE(other, report);
        EXPECT_NE(qHash(other), qHash(report));
    }
}

TEST(ModerationRuleTokens, MatchNamesExactly)
{
    struct Case {
        std::optional<QString> token;
        std::optional<ModerationRule> rule;
    };
    // An absent token and an empty one both give no rule. Case and surrounding spaces are not
    // forgiven: "Spam" and "spam " match nothing.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("Spam"), std::nullopt},
        {QStringLiteral("spam "), std::nullopt},
        {QStringLiteral("spam"), ModerationRule::spam},
        {QStringLiteral("harmfulContent"), ModerationRule::harmfulContent},
        {QStringLiteral("interference"), ModerationRule::interference},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModerationRuleX::fromToken(c.token), c.rule)
            << c.token.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(Vocabularies, WireNamesOfReactionsAndVibes)
{
    EXPECT_EQ(toName(Reaction::maybe), QStringLiteral("maybe"));
    EXPECT_EQ(fromName<Reaction>(QStringLiteral("fire")), Reaction::fire);
    EXPECT_EQ(fromName<Reaction>(QStringLiteral("love")), std::nullopt);
    EXPECT_EQ(toName(Vibe::peacefulness), QStringLiteral("peacefulness"));
    EXPECT_EQ(fromName<Vibe>(QStringLiteral("tension")), Vibe::tension);
    // "Joy" is the display word of the vibe, not its wire name, and lookup by name is
    // case-sensitive.
    EXPECT_EQ(fromName<Vibe>(QStringLiteral("Joy")), std::nullopt);
}

TEST(Vocabularies, VibeWordsAndLabelsInBothLanguages)
{
    struct Case {
        Vibe vibe;
        const char* word;
        const char* en;
        const char* ru;
    };
    // The display word and the English label are separate texts: peacefulness shows as
    // "Peacefulness" but is labelled "calm".
    const Case cases[] = {
        {Vibe::sadness, "Sadness", "sad", "грустное"},        {Vibe::peacefulness, "Peacefulness", "calm", "спокойное"},
        {Vibe::tenderness, "Tenderness", "tender", "нежное"}, {Vibe::joy, "Joy", "happy", "весёлое"},
        {Vibe::power, "Power", "energetic", "мощное"},        {Vibe::tension, "Tension", "heavy", "тяжёлое"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VibeX::displayWord(c.vibe), QString::fromUtf8(c.word));
        EXPECT_EQ(VibeLabelX::localizedLabel(c.vibe, Language::en), QString::fromUtf8(c.en));
        EXPECT_EQ(VibeLabelX::localizedLabel(c.vibe, Language::ru), QString::fromUtf8(c.ru));
    }
}

TEST(Vocabularies, ReactionLabelsReadMaybeAsListened)
{
    struct Case {
        Reaction reaction;
        const char* en;
        const char* ru;
    };
    // Two reactions share one label, so a label cannot be mapped back to a reaction.
    const Case cases[] = {
        {Reaction::skip, "Listened", "Прослушано"},
        {Reaction::maybe, "Listened", "Прослушано"},
        {Reaction::good, "Good", "Зашло"},
        {Reaction::fire, "Love it", "Обожаю"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReactionLabelX::localizedLabel(c.reaction, Language::en), QString::fromUtf8(c.en));
        EXPECT_EQ(ReactionLabelX::localizedLabel(c.reaction, Language::ru), QString::fromUtf8(c.ru));
    }
}

TEST(Vocabularies, EnergiesGroupTheirVibes)
{
    // QList equality compares positions too, so the order of the vibes within an energy is fixed
    // here as well.
    EXPECT_EQ(VibeEnergyX::vibes(VibeEnergy::quiet),
              (QList<Vibe>{Vibe::sadness, Vibe::peacefulness, Vibe::tenderness}));
    EXPECT_EQ(VibeEnergyX::vibes(VibeEnergy::loud), (QList<Vibe>{Vibe::joy, Vibe::power, Vibe::tension}));
    EXPECT_EQ(VibeEnergyX::localizedLabel(VibeEnergy::quiet, Language::en), QStringLiteral("quiet"));
    EXPECT_EQ(VibeEnergyX::localizedLabel(VibeEnergy::loud, Language::en), QStringLiteral("loud"));
    EXPECT_EQ(VibeEnergyX::localizedLabel(VibeEnergy::quiet, Language::ru), QStringLiteral("тихое"));
    EXPECT_EQ(VibeEnergyX::localizedLabel(VibeEnergy::loud, Language::ru), QStringLiteral("громкое"));
    EXPECT_EQ(toName(VibeEnergy::loud), QStringLiteral("loud"));
}

} // namespace
} // namespace qb
