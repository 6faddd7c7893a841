// A conversation's page as assistive technology and the keyboard reach it.
#include "core/widgets/music_card/media_open_gesture.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/mail/conversation/scope/conversation_scope.h"
#include "features/mail/conversation/screens/compose_bar.h"
#include "features/mail/conversation/screens/context_capsule.h"
#include "features/mail/conversation/screens/conversation_screen.h"
#include "features/mail/conversation/screens/conversation_ui.h"
#include "features/mail/conversation/screens/jump_to_latest_button.h"
#include "features/mail/conversation/screens/letter_bubble.h"
#include "features/mail/conversation/screens/reaction_reply.h"
#include "features/mail/conversation/screens/reaction_sheet.h"
#include "features/mail/conversation/screens/reply_quote.h"
#include "features/mail/conversation/screens/run_text.h"
#include "features/mail/conversation/screens/thread_letter.h"
#include "features/mail/conversation/screens/track_line.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/screen/screen_host.h"
#include "support/ui/tab_round.h"
#include "support/ui/window_input.h"
#include "support/wait_until.h"
#include "toolkit/focus_traversal.h"
#include "toolkit/scroll/scroll_position.h"

#include <QApplication>

namespace qb {
namespace {

using namespace std::chrono_literals;

class ConversationAccessible : public ScreenHost {
protected:
    void SetUp() override
    {
        ScreenHost::SetUp();
        Correspondent theo;
        theo.id = QStringLiteral("user-theo");
        theo.username = QStringLiteral("theo");
        theo.name = QStringLiteral("Theo");
        screen = open(new ConversationScreen(sharedApi(), theo));
        QApplication::setActiveWindow(&host);
        ui = screen->ui();
    }
    const QList<ConversationItem>& items() const { return screen->scope()->state().items; }
    // Where the letter holding `stop` stands in the list, newest first; -1 outside every letter.
    qsizetype letterIndexOf(const QWidget* stop) const
    {
        for (const QWidget* each = stop; each; each = each->parentWidget()) {
            if (auto* letter = qobject_cast<const ThreadLetter*>(each)) {
                const QString id = letter->fields().letter.id;
                return std::find_if(items().begin(), items().end(),
                                    [&](const ConversationItem& item) { return item.id == id; }) -
                       items().begin();
            }
        }
        return -1;
    }
    // One Tab round from the back button: `before` and `after` around the letters, which read from the top
    // (the oldest) down to the newest just above the bar, each letter's stops together, and every letter
    // reached; each stop a button with a name, enabled.
    void expectRound(const QList<std::pair<QWidget*, QString>>& before,
                     const QList<std::pair<QWidget*, QString>>& after)
    {
        before.first().first->setFocus(Qt::TabFocusReason);
        // With time for the list to bring each letter in: the jump button goes as the newest comes near.
        QList<QWidget*> round{before.first().first};
        for (int step = 0; step < 60 && (round.size() == 1 || round.last() != round.first()); ++step) {
            input.key(Qt::Key_Tab);
            host.time().advance(400ms);
            round.append(QApplication::focusWidget());
        }
        ASSERT_EQ(round.last(), before.first().first) << "the round goes on to where it began";
        round.removeLast();
        ASSERT_GT(round.size(), before.size() + after.size());
        QList<std::pair<QWidget*, QString>> fixed = before + after;
        QList<QWidget*> reached = round.first(before.size()) + round.last(after.size());
        for (qsizetype i = 0; i < fixed.size(); ++i) {
            SCOPED_TRACE(fixed[i].second.toStdString());
            EXPECT_EQ(reached[i], fixed[i].first);
        }
        qsizetype last = items().size();
        QSet<qsizetype> seen;
        for (QWidget* stop : round) {
            const AccessibleNode node = accessibleNodeOf(&host, stop);
            SCOPED_TRACE(node.name.toStdString());
            EXPECT_EQ(node.role, stop == ui->capsule()->identity() ? QAccessible::ButtonMenu : QAccessible::Button);
            EXPECT_FALSE(node.name.isEmpty());
            EXPECT_FALSE(node.state.disabled);
            EXPECT_FALSE(node.state.invisible);
            const qsizetype at = letterIndexOf(stop);
            if (at < 0)
                continue;
            EXPECT_LE(at, last) << "from the top down";
            EXPECT_TRUE(at == last || !seen.contains(at)) << "a letter's stops together";
            seen.insert(at);
            last = at;
        }
        EXPECT_EQ(letterIndexOf(round[round.size() - after.size() - 1]), 0) << "the newest letter last";
        EXPECT_EQ(seen.size(), items().size()) << "every letter";
    }
    void press(QWidget* target, int key)
    {
        target->setFocus(Qt::TabFocusReason);
        input.key(key);
        host.time().advance(600ms);
    }
    bool sheetShows(const std::function<bool(QWidget*)>& test) const
    {
        for (QWidget* entry : host.overlays().entries())
            if (test(entry))
                return true;
        return false;
    }

    ConversationScreen* screen = nullptr;
    ConversationUI* ui = nullptr;
};

TEST_F(ConversationAccessible, TabReadsThePageAndItsLettersFromTheTopDown)
{
    QWidget* back = nullptr;
    for (QWidget* each : ui->scaffold()->findChildren<QWidget*>())
        if (!back && accessibleNodeOf(&host, each).name == QStringLiteral("Back") && each->focusPolicy() & Qt::TabFocus)
            back = each;
    ASSERT_NE(back, nullptr);
    TappableArea* bar = ui->composeBar()->area();
    TappableArea* jump = ui->jumpButton()->area();

    // At the newest letter: no jump button; the capsule is the person's menu button.
    QWidget* person = ui->capsule()->identity();
    expectRound({{back, "Back"}, {person, "Theo"}}, {{bar, "Send a track"}});
    const AccessibleNode hidden = accessibleNodeOf(&host, jump);
    EXPECT_TRUE(!hidden.object || hidden.state.disabled);

    // Far from it the jump button shows, read after the letters and before the bar below it.
    ui->scrollController().jumpTo(ui->scrollController().position()->maxScrollExtent());
    host.time().advance(300ms);
    ASSERT_TRUE(ui->jumpButton()->isShown());
    const QList<QWidget*> order = FocusTraversal::stopsOf(&host);
    const qsizetype at = order.indexOf(jump);
    ASSERT_GT(at, 0);
    EXPECT_EQ(order.value(at + 1), bar);
    EXPECT_GE(letterIndexOf(order[at - 1]), 0) << "after the letters";

    // In a chain the pill that leaves it comes after the back button.
    ThreadLetter* reply = ui->letterFor(QStringLiteral("lib-reply-001"));
    ASSERT_NE(reply, nullptr);
    press(reply->quote()->area(), Qt::Key_Return);
    ASSERT_TRUE(ui->chainRoot());
    expectRound({{back, "Back"}, {ui->capsule()->chainArea(), "Chain"}}, {{bar, "Send a track"}});
}

// Tab shows each letter whole as it reaches it, what takes no focus too (a note, a reaction): after a pass
// through the thread the newest letter stands wholly above the bar, the list at its end.
TEST_F(ConversationAccessible, ATabPassShowsTheNewestLetterWholeAboveTheBar)
{
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return ui->letterFor(items().first().id) != nullptr; }));
    TappableArea* bar = ui->composeBar()->area();
    focusAfterAKey(ui->capsule()->identity());
    for (int step = 0; step < 60 && QApplication::focusWidget() != bar; ++step) {
        input.key(Qt::Key_Tab);
        host.time().advance(400ms);
    }
    ASSERT_EQ(QApplication::focusWidget(), bar);
    const ThreadLetter* newest = ui->letterFor(items().first().id);
    ASSERT_NE(newest, nullptr);
    const int newestBottom = newest->mapTo(&host, QPoint(0, newest->height())).y();
    EXPECT_LE(newestBottom, ui->composeBar()->mapTo(&host, QPoint()).y());
    EXPECT_DOUBLE_EQ(ui->scrollController().offset(), 0);
}

// A letter is read as one control named by its media and described by the rest, in reading order: who sent
// it, its time, its artist, its note, its reaction and "Waiting"; its words are not read a second time.
TEST_F(ConversationAccessible, EachLetterIsNamedByItsMediaAndDescribedByTheRest)
{
    const QList<AccessibleNode> shown = shownAccessibleNodes(&host);
    int reacted = 0;
    int waiting = 0;
    for (const ConversationItem& item : items()) {
        ThreadLetter* letter = ui->letterFor(item.id);
        if (!letter)
            continue;
        SCOPED_TRACE(item.id.toStdString());
        QWidget* control =
            letter->bubble()->area() ? static_cast<QWidget*>(letter->bubble()->area()) : letter->track()->gesture();
        const AccessibleNode node = accessibleNodeOf(&host, control);
        EXPECT_EQ(node.name, item.media.name().value_or(QString()));
        EXPECT_TRUE(node.description.startsWith(letter->isSent() ? "You sent, " : "Theo sent, "))
            << node.description.toStdString();
        QStringList inOrder{letter->track()->timeText()->text(), letter->track()->subtitleText()->text()};
        if (item.note && !item.note->isEmpty())
            inOrder.append(*item.note);
        if (item.reaction) {
            inOrder.append(letter->chip()->findChild<RunText*>()->text());
            ++reacted;
        }
        if (letter->waiting()) {
            inOrder.append(QStringLiteral("Waiting"));
            ++waiting;
        }
        qsizetype at = 0;
        for (const QString& part : inOrder) {
            const qsizetype found = node.description.indexOf(part, at);
            EXPECT_GE(found, at) << part.toStdString() << " in " << node.description.toStdString();
            at = std::max(at, found);
        }
        for (const AccessibleNode& each : shown)
            EXPECT_FALSE(letter->track()->isAncestorOf(qobject_cast<QWidget*>(each.object)) &&
                         each.role == QAccessible::StaticText)
                << each.name.toStdString() << " read twice";
    }
    EXPECT_GT(reacted, 0);
    EXPECT_GT(waiting, 0);
}

// Reached by Tab, a letter shows the kit's outline in its bubble's rounded shape: along the middle of its
// edges, never in its corners.
TEST_F(ConversationAccessible, ALettersOutlineFollowsItsRoundedBubble)
{
    const KitTheme* theme = KitThemeScope::maybeOf(ui);
    ASSERT_TRUE(theme);
    const QRgb ring = theme->focusOutlineStyle.color.rgb();
    int checked = 0;
    for (const ConversationItem& item : items()) {
        ThreadLetter* letter = ui->letterFor(item.id);
        if (!letter || !letter->bubble()->area())
            continue;
        SCOPED_TRACE(item.id.toStdString());
        TappableArea* area = letter->bubble()->area();
        focusAfterAKey(area);
        ASSERT_TRUE(KeyboardFocus::shownOn(area));
        const QImage shown = letter->bubble()->grab().toImage();
        const QPoint at = area->mapTo(letter->bubble(), QPoint(0, 0));
        EXPECT_EQ(shown.pixelColor(at + QPoint(area->width() / 2, 0)).rgb(), ring);
        EXPECT_EQ(shown.pixelColor(at + QPoint(0, area->height() / 2)).rgb(), ring);
        EXPECT_NE(shown.pixelColor(at + QPoint(1, 1)).rgb(), ring) << "a square corner";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ConversationAccessible, EnterAndSpaceDoWhatAClickDoes)
{
    // The letters come from the store's thread, through the event loop.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return ui->letterFor(QStringLiteral("lib-reply-001")) != nullptr; }));
    ThreadLetter* reply = ui->letterFor(QStringLiteral("lib-reply-001"));
    ASSERT_NE(reply, nullptr);
    press(reply->quote()->area(), Qt::Key_Space);
    ASSERT_TRUE(ui->chainRoot());
    press(ui->capsule()->chainArea(), Qt::Key_Return);
    EXPECT_FALSE(ui->chainRoot());

    ui->scrollController().jumpTo(500);
    host.time().advance(300ms);
    press(ui->jumpButton()->area(), Qt::Key_Space);
    EXPECT_DOUBLE_EQ(ui->scrollController().offset(), 0);

    // The bubble of a received letter asks for a reaction; the compose bar opens the composer.
    const auto received = std::find_if(items().begin(), items().end(), [](const ConversationItem& item) {
        return item.direction == ConversationDirection::received;
    });
    ThreadLetter* letter = ui->letterFor(received->id);
    ASSERT_NE(letter, nullptr);
    press(letter->bubble()->area(), Qt::Key_Return);
    EXPECT_TRUE(sheetShows([](QWidget* entry) { return entry->findChild<ReactionSheet*>(); }));
    completeSheetFlow(ui);
    host.time().advance(1000ms);
    press(ui->composeBar()->area(), Qt::Key_Space);
    host.time().advance(1000ms);
    EXPECT_TRUE(sheetShows([](QWidget* entry) { return entry->findChild<ComposerSheetBody*>(); }));
    completeSheetFlow(ui);
    host.time().advance(1000ms);
}

} // namespace
} // namespace qb
