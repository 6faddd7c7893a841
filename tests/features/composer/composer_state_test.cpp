#include "composer_values.h"
#include "features/composer/data/composer_draft.h"
#include "features/composer/state/composer_state.h"
#include "support/model_test_support.h"

namespace qb {
namespace {

Media trackWith(MediaStatus status)
{
    Track track;
    track.id = QStringLiteral("m1");
    track.status = status;
    return track;
}

TEST(ComposerState, CanSendNeedsUsableMediaARecipientAndNoSendRunning)
{
    const ComposerState ready{.media = trackWith(MediaStatus::ready), .selfSelected = true};
    struct Case {
        const char* name;
        ComposerState state;
        bool canSend;
    };
    const Case cases[] = {
        {"no media", ready.copyWith({.media = clear}), false},
        {"failed media", ready.copyWith({.media = trackWith(MediaStatus::failed)}), false},
        {"pending media", ready.copyWith({.media = trackWith(MediaStatus::pending)}), true},
        {"ready media, the own row alone", ready, true},
        {"no recipient", ready.copyWith({.selfSelected = false}), false},
        {"a friend", ready.copyWith({.selectedRecipientIds = OrderedIdSet::of({"p1"}), .selfSelected = false}), true},
        {"a new person", ready.copyWith({.selfSelected = false, .newPersonSelected = true}), true},
        {"while sending", ready.copyWith({.isSubmitting = true}), false},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.state.canSend(), row.canSend) << row.name;
}

TEST(ComposerState, ChosenRecipientsKeepTheirOrderButCompareAsASet)
{
    const OrderedIdSet chosen = OrderedIdSet::of({"b", "a", "b"});
    EXPECT_EQ(chosen.ids(), (QList<QString>{"b", "a"}));
    EXPECT_EQ(chosen.toggled("c").ids(), (QList<QString>{"b", "a", "c"}));
    EXPECT_EQ(chosen.toggled("b").ids(), QList<QString>{"a"});

    const ComposerState one{.selectedRecipientIds = chosen};
    EXPECT_EQ(one, ComposerState{.selectedRecipientIds = OrderedIdSet::of({"a", "b"})});
    EXPECT_NE(one, ComposerState{.selectedRecipientIds = OrderedIdSet::of({"a", "c"})});
    EXPECT_NE(one, ComposerState{.selectedRecipientIds = OrderedIdSet::of({"a"})});
}

// A draft may hold any number of ids; each is looked up in a hash, not in the list.
TEST(ComposerState, ChosenRecipientsScaleToADraftOfTwoHundredThousand)
{
    using namespace std::chrono_literals;
    QList<QString> ids;
    for (int i = 0; i < 200'000; ++i)
        ids.append(QStringLiteral("user-%1").arg(i % 150'000));
    QList<QString> reversed(ids.crbegin(), ids.crend());
    const auto start = std::chrono::steady_clock::now();
    const OrderedIdSet chosen = OrderedIdSet::of(ids);
    EXPECT_EQ(chosen.size(), 150'000);
    EXPECT_EQ(chosen.ids().constLast(), QStringLiteral("user-149999"));
    EXPECT_EQ(chosen, OrderedIdSet::of(reversed));
    EXPECT_NE(chosen, chosen.toggled(QStringLiteral("user-7")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(ComposerState, ErrorsCompareByIdentity)
{
    const auto error = std::make_exception_ptr(std::runtime_error("x"));
    EXPECT_EQ(ComposerState{.error = error}, ComposerState{.error = error});
    EXPECT_NE(ComposerState{.error = error}, ComposerState{.error = std::make_exception_ptr(std::runtime_error("x"))});
}

TEST(ComposerDraft, WritesEverySixKeysInOrderAndReadsLeniently)
{
    EXPECT_EQ(
        ComposerDraft{}.toJson().dump(),
        R"({"media":null,"vibe":null,"note":"","recipientIds":[],"selfSelected":false,"newPersonSelected":false})");
    const std::string full =
        R"({"media":{"kind":"track","track":{"id":"m1","status":"ready","links":[]}},"vibe":"joy",)"
        R"("note":" hi ","recipientIds":["p2","p1"],"selfSelected":true,"newPersonSelected":true})";
    EXPECT_EQ(read<ComposerDraft>(full).toJson(), JsonValue::parse(full));

    struct Case {
        const char* text;
        ComposerDraft expected;
    };
    const Case lenient[] = {
        {"{}", {}},
        {R"({"media":"m1","vibe":"bliss","recipientIds":["p1",3,null,"p2"]})", {.recipientIds = {"p1", "p2"}}},
        {R"({"media":null,"vibe":null,"note":null,"recipientIds":null,"selfSelected":null})", {}},
    };
    for (const Case& row : lenient)
        EXPECT_EQ(read<ComposerDraft>(row.text), row.expected) << row.text;

    EXPECT_EQ(readFailure<ComposerDraft>(R"({"media":{"kind":"podcast"}})"),
              "FormatError: Unknown media kind: podcast");
    EXPECT_TRUE(readFailure<ComposerDraft>(R"({"note":3})").startsWith("note | "));
    EXPECT_TRUE(readFailure<ComposerDraft>(R"({"selfSelected":"yes"})").startsWith("selfSelected | "));
}

TEST(ComposerState, TheShelfOffersWhatMatchesTheQueryAndEachTrackOnce)
{
    const ComposerState shelf{
        .libraryPicks = {kept("l1", "Blue Hour", QStringLiteral("Nora Vale")),
                         kept("l2", "Harbor Lights", std::nullopt)},
        .searchResults = {hit(" blue hour ", "NORA VALE"), hit("Harbor Lights", ""), hit("Other", "X")},
        .recentTracks = {played("Blue Hour", "Nora Vale"), played("Night Drive", "The Kites")},
    };
    const auto names = [](const auto& items, auto name) {
        QStringList found;
        for (const auto& item : items)
            found.append(name(item));
        return found;
    };
    const auto recent = [](const LastfmRecentTrack& t) { return t.trackName; };
    const auto library = [](const LibraryShare& s) { return s.id; };
    const auto catalog = [](const TrackSearchResult& r) { return r.name.trimmed(); };
    struct Case {
        const char* query;
        QStringList recent;
        QStringList library;
        QStringList catalog;
    };
    const Case cases[] = {
        {"", {"Blue Hour", "Night Drive"}, {}, {"Harbor Lights", "Other"}},
        {"b", {"Blue Hour", "Night Drive"}, {}, {"Harbor Lights", "Other"}},
        {"NORA  blue", {"Blue Hour"}, {"l1"}, {"Harbor Lights", "Other"}},
        {"harbor", {}, {"l2"}, {"blue hour", "Other"}},
        {"kites night", {"Night Drive"}, {}, {"blue hour", "Harbor Lights", "Other"}},
    };
    for (const Case& row : cases) {
        const ComposerState state = shelf.copyWith({.query = QString::fromLatin1(row.query)});
        EXPECT_EQ(names(state.recentMatches(), recent), row.recent) << row.query;
        EXPECT_EQ(names(state.libraryMatches(), library), row.library) << row.query;
        EXPECT_EQ(names(state.catalogMatches(), catalog), row.catalog) << row.query;
    }

    const ComposerState missed{.query = QStringLiteral("zz"), .searchSettled = true};
    EXPECT_TRUE(missed.searchMissed());
    EXPECT_FALSE(missed.copyWith({.query = QStringLiteral("z")}).searchMissed());
    EXPECT_FALSE(missed.copyWith({.searchSettled = false}).searchMissed());
    EXPECT_FALSE(missed.copyWith({.isSearching = true}).searchMissed());
    EXPECT_FALSE(missed.copyWith({.searchResults = QList{hit("Other", "X")}}).searchMissed());
    EXPECT_FALSE(missed.copyWith({.recentTracks = QList{played("zzz", "a")}}).searchMissed());
}

} // namespace
} // namespace qb
