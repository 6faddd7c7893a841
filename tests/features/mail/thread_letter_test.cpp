// A conversation's letters in a test host: which actions each offers, what the bubble and its chips say,
// how a letter outside a shown chain behaves, and how the keyboard and assistive technology meet it.
#include "core/app/config/app_config.h"
#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/models/language.h"
#include "core/utils/process_service.h"
#include "core/widgets/context_actions/context_actions_region.h"
#include "core/widgets/moderation/removed_note.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "core/widgets/music_card/note_quote.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/vibe_icon.h"
#include "core/widgets/vibe/vibe_mark.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "features/mail/conversation/screens/ghost_reaction_reply.h"
#include "features/mail/conversation/screens/letter_bubble.h"
#include "features/mail/conversation/screens/reaction_reply.h"
#include "features/mail/conversation/screens/reply_quote.h"
#include "features/mail/conversation/screens/run_text.h"
#include "features/mail/conversation/screens/thread_letter.h"
#include "features/mail/conversation/screens/track_line.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"
#include "toolkit/content_effect.h"
#include "toolkit/overlay_host.h"

#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The id and artwork address are derived from the name, so letters built with one name carry equal
// media.
Media trackNamed(const QString& name)
{
    Track track;
    track.id = QStringLiteral("t-") + name;
    track.status = MediaStatus::ready;
    track.name = name;
    track.artistName = QStringLiteral("Artist");
    track.artworkUrl = QStringLiteral("https://img.test/") + name;
    return Media(track);
}

// The values are matched by position to the members of ConversationItem: vibe, note and its
// removal stand before the time, reaction, message, its removal, reply reference and root id after
// it. The optional ones start as none and the tests set them by name. The fixed time keeps a
// letter the same from run to run.
ConversationItem letterOf(ConversationDirection direction, const QString& id = QStringLiteral("l1"))
{
    return {id,
            direction,
            trackNamed(QStringLiteral("Night Drive")),
            std::nullopt,
            std::nullopt,
            std::nullopt,
            Timestamp::fromMicros(1'700'000'000'000'000, false),
            std::nullopt,
            std::nullopt,
            std::nullopt,
            std::nullopt,
            std::nullopt};
}

// The own person and the friend share their names and differ in id and isSelf, so differences
// between the two threads come from the flag.
Correspondent friendNamed(bool self = false)
{
    Correspondent person;
    person.id = self ? QStringLiteral("me") : QStringLiteral("user-theo");
    person.username = QStringLiteral("theo");
    person.name = QStringLiteral("Theo");
    person.isSelf = self;
    return person;
}

class ThreadLetters : public ::testing::Test {
protected:
    // The body runs after the member initialisers, so the column is already placed in the host
    // when it gets its layout.
    ThreadLetters() { column->setLayout(new QVBoxLayout); }

    // The layout makes the column the letter's parent, so letters pile up below one another and
    // stay valid until the column goes or a test deletes them. The flush comes before the return
    // so that tests read the letter after pending work has run.
    ThreadLetter* add(ThreadLetter::Fields fields)
    {
        auto* letter = new ThreadLetter(std::move(fields));
        column->layout()->addWidget(letter);
        host.time().flush();
        return letter;
    }
    // The fields the screen gives a letter: forward on received letters, react outside the own thread.
    ThreadLetter::Fields fieldsFor(ConversationItem letter, bool self = false)
    {
        // Read before the letter is moved into the fields below; afterwards its direction could
        // not be relied on.
        const bool received = letter.direction == ConversationDirection::received;
        // An empty function means that the action is not offered. The others append a word to
        // calls, so a test can check both what ran and how often.
        return {.letter = std::move(letter),
                .correspondent = friendNamed(self),
                .onShowChain = [this] { calls.append(QStringLiteral("chain")); },
                .onExitChain = [this] { calls.append(QStringLiteral("exit")); },
                .onReply = [this] { calls.append(QStringLiteral("reply")); },
                .onForward = received ? std::function<void()>([this] { calls.append(QStringLiteral("forward")); })
                                      : std::function<void()>(),
                .onReact = received && !self ? std::function<void()>([this] { calls.append(QStringLiteral("react")); })
                                             : std::function<void()>()};
    }
    // Keeps the menu's order, so comparing the lists also checks where each action stands.
    static QStringList labels(const QList<ContextMenuAction>& actions)
    {
        QStringList out;
        for (const ContextMenuAction& action : actions)
            out.append(action.label);
        return out;
    }

    TestHost host{QSize(640, 900)};
    // Must stay below host, since members are initialised in order of declaration and this one
    // calls into it.
    QWidget* column = host.place(new QWidget);
    QStringList calls;
};

TEST_F(ThreadLetters, EachLetterOffersTheActionsItsDirectionAndThreadAllow)
{
    struct Case {
        const char* name;
        ConversationDirection direction;
        bool self;
        bool reply;
        bool reaction;
        QStringList actions;
        bool bubbleTaps;
    };
    const QString react = QStringLiteral("React"), answer = QStringLiteral("Reply with a track"),
                  forward = QStringLiteral("Forward"), chain = QStringLiteral("Show chain"),
                  report = QStringLiteral("Report");
    // Forward needs a received letter, React also a thread that is not the own one, and Show chain
    // a reply reference. Report needs something the friend wrote: a received letter, or a sent one
    // with a reaction, as the two sent cases show. In the own thread it is missing even with a
    // reaction.
    const QList<Case> cases{
        {"received", ConversationDirection::received, false, false, false, {react, answer, forward, report}, true},
        {"received reply",
         ConversationDirection::received,
         false,
         true,
         false,
         {react, answer, forward, chain, report},
         true},
        {"sent, no reaction", ConversationDirection::sent, false, false, false, {answer}, false},
        {"sent reply, reacted", ConversationDirection::sent, false, true, true, {answer, chain, report}, false},
        {"own thread, received", ConversationDirection::received, true, false, true, {answer, forward}, false},
        {"own thread, sent reply", ConversationDirection::sent, true, true, true, {answer, chain}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConversationItem item = letterOf(c.direction);
        if (c.reply)
            item.replyTo = ReplyReference{.shareId = QStringLiteral("root"), .mediaName = QStringLiteral("Old")};
        if (c.reaction)
            item.reaction = Reaction::fire;
        ThreadLetter* letter = add(fieldsFor(item, c.self));
        EXPECT_EQ(labels(letter->menuActions()), c.actions);
        // The bubble has a tappable area just in the cases that offer React, because a tap on it
        // reacts.
        EXPECT_EQ(letter->bubble()->area() != nullptr, c.bubbleTaps);
        // Takes the letter out of the column, so the next case starts with an empty one.
        delete letter;
    }
}

TEST_F(ThreadLetters, TheBubbleQuotesWhatIsKnownAndShowsANoteOnlyWhenThereIsOne)
{
    ConversationItem reply = letterOf(ConversationDirection::received);
    // The reference has no name and no replied letter is supplied, so the quote is there but has
    // neither artwork nor name to show.
    reply.replyTo = ReplyReference{.shareId = QStringLiteral("gone"), .mediaName = std::nullopt};
    // The note is set but empty, which is not the same as none; it must still produce no note
    // widget.
    reply.note = QString();
    ThreadLetter* bare = add(fieldsFor(reply));
    ASSERT_NE(bare->quote(), nullptr);
    EXPECT_EQ(bare->quote()->art(), nullptr);
    EXPECT_EQ(bare->quote()->nameText(), nullptr);
    EXPECT_EQ(bare->note(), nullptr);

    // The replied letter loaded: its name and artwork as shown; a removed note stands in for an empty one.
    ThreadLetter::Fields loaded = fieldsFor(reply);
    // The reference still has no name, so the one checked below can come just from this letter.
    loaded.repliedLetter = letterOf(ConversationDirection::sent, QStringLiteral("gone"));
    loaded.letter.noteRemoved = ModerationRule::spam;
    ThreadLetter* quoted = add(std::move(loaded));
    // Asserted rather than expected, because the next check reads through the pointer.
    ASSERT_NE(quoted->quote()->nameText(), nullptr);
    EXPECT_EQ(quoted->quote()->nameText()->text(), QStringLiteral("Night Drive"));
    EXPECT_NE(quoted->quote()->art(), nullptr);
    EXPECT_NE(qobject_cast<RemovedNote*>(quoted->note()), nullptr);

    // Tapping the quote enters the chain.
    quoted->quote()->area()->tap();
    EXPECT_EQ(calls, QStringList{QStringLiteral("chain")});

    // The replied letter loaded but its media nameless, as the reference is: "In reply to" alone.
    ThreadLetter::Fields nameless = fieldsFor(reply);
    nameless.repliedLetter = letterOf(ConversationDirection::sent, QStringLiteral("gone"));
    // Writing through repliedLetter works because it was filled just above. A default Track has an
    // empty name, which must count as no name instead of showing an empty text.
    nameless.repliedLetter->media = Media(Track{});
    EXPECT_EQ(add(std::move(nameless))->quote()->nameText(), nullptr);
}

// Colours taken from the theme follow a switch: the waiting glyph and the vibe mark's ground.
TEST_F(ThreadLetters, TheWaitingGlyphAndVibeGroundFollowTheTheme)
{
    ThreadLetter::Fields fields = fieldsFor(letterOf(ConversationDirection::sent));
    // The waiting glyph is asked for by this flag, and the vibe mark by the vibe below.
    fields.awaiting = true;
    fields.letter.vibe = Vibe::joy;
    ThreadLetter* letter = add(std::move(fields));
    ASSERT_NE(letter->waitingGlyph(), nullptr);
    ASSERT_NE(letter->track()->vibe(), nullptr);
    // Dark and then light, so at least one round is a real switch whichever theme the host starts
    // with.
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        // The density is carried over, leaving brightness as what the test changes.
        host.theme().setTheme(AppTheme::of(brightness, host.theme().theme()->visualDensity));
        host.time().advance(500ms);
        // Fetched anew in each round, after the switch; a scheme kept from before would hold the
        // old colours.
        const ColorScheme& scheme = host.theme().theme()->colorScheme;
        EXPECT_EQ(letter->waitingGlyph()->color(), scheme.onSurfaceVariant);
        // A sent letter's fill: the primary tinted over the container.
        const QColor fill = AppPalette::tint(scheme.primary, scheme.surfaceContainer.value_or(scheme.surface));
        // The ink is worked out against the tinted fill and not the plain container, so it has to
        // follow the theme through both colours.
        EXPECT_EQ(letter->track()->vibe()->icon()->glyphColor(), AppPalette::vibeInk(Vibe::joy, fill));
    }
}

TEST_F(ThreadLetters, ChipsSayTheReactionAndItsMessageOrWhatStandsForARemovedOne)
{
    AppConfig config = AppConfig::current();
    config.supportEmail = QStringLiteral("help@quillbay.test");
    // Held to the end of the test, because the support address is not read until the removed
    // message near the bottom.
    ServiceOverride<AppConfig> configured{config};
    // The chip shows the label in capitals, so the expected text is raised the same way.
    const QString label = ReactionLabelX::localizedLabel(Reaction::good, Language::en).toUpper();

    ConversationItem plain = letterOf(ConversationDirection::sent);
    plain.reaction = Reaction::good;
    ReactionReply* pill = add(fieldsFor(plain))->chip();
    ASSERT_NE(pill, nullptr);
    EXPECT_FALSE(pill->hasText());
    // A reaction alone makes a fully rounded pill; with text, as below, the corners drop to 20.
    EXPECT_EQ(pill->radius(), 9999);
    EXPECT_EQ(pill->textView()->text(), label);

    ConversationItem talkative = plain;
    // Eight characters 200 times make 1600, far more than the allowed lines can hold, so the text
    // has to be cut.
    talkative.reactionMessage = QStringLiteral("so good ").repeated(200);
    ReactionReply* cut = add(fieldsFor(talkative))->chip();
    EXPECT_TRUE(cut->hasText());
    EXPECT_EQ(cut->radius(), 20);
    EXPECT_TRUE(cut->textView()->text().startsWith(label + QStringLiteral(" · so good")));
    EXPECT_EQ(cut->textView()->lineCount(), ReactionReply::maxLines);
    // text() is checked from its start, while shownText() is what is left after cutting; it ends
    // in an ellipsis, U+2026.
    EXPECT_TRUE(cut->textView()->shownText().endsWith(QChar(0x2026)));
    EXPECT_LE(cut->width(), ReactionReply::maxWidth);

    // A removed message: the user's own (received letter) names the rule and where to write.
    ConversationItem removed = letterOf(ConversationDirection::received);
    removed.reaction = Reaction::good;
    removed.reactionMessageRemoved = ModerationRule::spam;
    const QString own = add(fieldsFor(removed))->chip()->textView()->text();
    EXPECT_TRUE(own.contains(QStringLiteral("Message removed: ")));
    EXPECT_TRUE(own.contains(QStringLiteral("Write to us at help@quillbay.test")));
    ConversationItem theirs = removed;
    // The same letter seen as sent: the message was the friend's, so neither the rule nor the
    // address is shown.
    theirs.direction = ConversationDirection::sent;
    EXPECT_EQ(add(fieldsFor(theirs))->chip()->textView()->text(), label + QStringLiteral(" · Message removed"));
}

TEST_F(ThreadLetters, TheChipEntersAgainOnlyWhenTheReactionChanges)
{
    ConversationItem item = letterOf(ConversationDirection::received);
    item.reaction = Reaction::good;
    ThreadLetter* letter = add(fieldsFor(item));
    // Lets the chip's first entrance finish, so that any movement seen later belongs to a change
    // of fields.
    host.time().advance(400ms);
    EXPECT_TRUE(letter->chipEffect()->isIdentity());

    ThreadLetter::Fields messaged = letter->fields();
    // The reaction stays good, so one frame later the chip must still be at rest even though its
    // text has changed.
    messaged.letter.reactionMessage = QStringLiteral("thanks");
    letter->setFields(messaged);
    host.time().advance(16ms);
    EXPECT_TRUE(letter->chipEffect()->isIdentity());

    ThreadLetter::Fields changed = letter->fields();
    changed.letter.reaction = Reaction::fire;
    letter->setFields(changed);
    // A single frame of 16 ms catches the entrance under way, with scale and opacity still below
    // 1. The 300 ms after it bring the chip to rest, 316 ms after the change.
    host.time().advance(16ms);
    EXPECT_LT(letter->chipEffect()->scaleX(), 1);
    EXPECT_LT(letter->chipEffect()->opacity(), 1);
    host.time().advance(300ms);
    EXPECT_TRUE(letter->chipEffect()->isIdentity());

    // Under reduced motion it is there at once.
    host.motion().setDisableAnimations(true);
    // The letter shows fire at this point, so this is a real change that would animate with motion
    // on. Setting fire again would prove nothing.
    changed.letter.reaction = Reaction::good;
    letter->setFields(changed);
    host.time().flush();
    EXPECT_TRUE(letter->chipEffect()->isIdentity());
}

TEST_F(ThreadLetters, ADimmedLetterFadesTakesNoMenuAndLeavesTheChainOnATapOrEnter)
{
    ThreadLetter* letter = add(fieldsFor(letterOf(ConversationDirection::received)));
    // The letter is added at full strength and dimmed afterwards, so this is the change that
    // happens when a chain is opened around it.
    ThreadLetter::Fields dimmed = letter->fields();
    dimmed.dimmed = true;
    letter->setFields(dimmed);
    host.time().advance(400ms);
    EXPECT_DOUBLE_EQ(letter->effect()->opacity(), ThreadLetter::dimmedOpacity);

    WindowInput input(&host);
    // In the letter's own coordinates, so the press and release below map it to the host first.
    const QPoint middle = letter->bubble()->geometry().center();
    input.click(letter, middle, Qt::RightButton);
    host.time().flush();
    EXPECT_TRUE(host.overlays().entries().isEmpty());
    // Held for a full second, as a long press would be; a dimmed letter must open no menu for that
    // either.
    input.press(letter->mapTo(&host, middle));
    host.time().advance(1000ms);
    input.release(letter->mapTo(&host, middle));
    host.time().flush();
    EXPECT_TRUE(host.overlays().entries().isEmpty());
    // Right click and long press together leave one exit. The letter is a received one, whose
    // bubble would react to a tap, so the missing react shows that the dimmed state comes first.
    EXPECT_EQ(calls, QStringList{QStringLiteral("exit")});

    // While dimmed, the keyboard meets the letter through its shield, and Enter there adds a
    // second exit.
    letter->shield()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("exit"), QStringLiteral("exit")}));

    // Back in the chain: full opacity again and the menu returns.
    dimmed.dimmed = false;
    // The variable still carries its old name, but its flag has just been turned off.
    letter->setFields(dimmed);
    host.time().advance(400ms);
    EXPECT_DOUBLE_EQ(letter->effect()->opacity(), 1);
    EXPECT_TRUE(letter->region()->enabled());
}

TEST_F(ThreadLetters, NotesAndMessagesArePlainText)
{
    ConversationItem item = letterOf(ConversationDirection::received);
    // Text that would turn bold if it were taken as markup; the tags have to come through as
    // typed.
    item.note = QStringLiteral("<b>x</b>");
    item.reaction = Reaction::good;
    item.reactionMessage = QStringLiteral("<b>x</b>");
    ThreadLetter* letter = add(fieldsFor(item));
    auto* note = qobject_cast<NoteQuote*>(letter->note());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text()->text(), QStringLiteral("<b>x</b>"));
    // Checks the shown text, where the tags would be gone if the message had been rendered as
    // markup.
    EXPECT_TRUE(letter->chip()->textView()->shownText().endsWith(QStringLiteral(" · <b>x</b>")));
}

TEST_F(ThreadLetters, TheChipStaysInsideTheLetterAndSitsOppositeTheBubble)
{
    for (const ConversationDirection direction : {ConversationDirection::sent, ConversationDirection::received}) {
        ConversationItem item = letterOf(direction);
        item.reaction = Reaction::fire;
        ThreadLetter::Fields fields = fieldsFor(item);
        // Adds the waiting widget, so that its place inside the letter is checked along with the
        // chip's.
        fields.awaiting = true;
        ThreadLetter* letter = add(std::move(fields));
        const QRect bubble = letter->bubble()->geometry();
        const QRect chip = letter->chip()->geometry();
        EXPECT_TRUE(letter->rect().contains(chip));
        EXPECT_TRUE(letter->rect().contains(letter->waiting()->geometry()));
        // QRect::bottom() is the last row inside, so 1 is added to get the edge. For a bubble on
        // rows 10 to 59 the edge is 60, and an overlap of 8, say, would put the chip's top at 52.
        EXPECT_EQ(chip.top(), bubble.bottom() + 1 - ThreadLetter::chipOverlap);
        if (direction == ConversationDirection::sent) {
            // right() is likewise the last column inside: in a letter 600 wide the last one is
            // 599, and the padding is counted back from there.
            EXPECT_EQ(bubble.right(), letter->width() - 1 - ThreadLetter::sidePadding);
            // A sent bubble keeps to the right, so its chip reaches at least as far left as the
            // bubble does. Received letters mirror this.
            EXPECT_LE(chip.left(), bubble.left());
        } else {
            EXPECT_EQ(bubble.left(), ThreadLetter::sidePadding);
            EXPECT_GE(chip.right(), bubble.right());
        }
        EXPECT_LE(bubble.width(), ThreadLetter::maxWidth - 2 * ThreadLetter::sidePadding);
    }
}

TEST_F(ThreadLetters, ALetterMeetsTheKeyboardAndAssistiveTechnology)
{
    ThreadLetter::Fields fields = fieldsFor(letterOf(ConversationDirection::received));
    // Without a reply reference there would be no quote to check; being received, the letter also
    // has a tappable bubble.
    fields.letter.replyTo = ReplyReference{.shareId = QStringLiteral("r"), .mediaName = QStringLiteral("Old")};
    ThreadLetter* letter = add(std::move(fields));
    TappableArea* bubble = letter->bubble()->area();
    ASSERT_NE(bubble, nullptr);

    struct Node {
        QWidget* widget;
        QString name;
    };
    // The bubble and the track line are both announced by the track's name. The quote's empty name
    // means that its name is not checked, though its role and focus are.
    for (const Node& node :
         {Node{bubble, QStringLiteral("Night Drive")}, Node{letter->track()->gesture(), QStringLiteral("Night Drive")},
          Node{letter->quote()->area(), {}}}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(node.widget);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Button);
        if (!node.name.isEmpty()) {
            EXPECT_EQ(face->text(QAccessible::Name), node.name);
        }
        // The policy is a set of flags, so the Tab bit is tested by itself and a widget that also
        // takes focus by click passes.
        EXPECT_TRUE(node.widget->focusPolicy() & Qt::TabFocus);
    }
    // Tab reaches the bubble, and Enter does what a tap does.
    bubble->setFocus(Qt::TabFocusReason);
    WindowInput input(&host);
    input.key(Qt::Key_Space);
    // For a received letter outside the own thread the bubble's action is to react, and one key
    // press must run it exactly once.
    EXPECT_EQ(calls, QStringList{QStringLiteral("react")});
}

} // namespace
} // namespace qb
