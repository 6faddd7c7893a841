// A conversation's page over the mock back end: which letters ask for a reaction or wait for one, the day
// labels, reply chains, the jump back to the newest letter and the composer paths, through its widgets.
#include "core/widgets/context_actions/context_actions_region.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/tappable_area.h"
#include "features/composer/scope/composer_scope.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/mail/conversation/scope/conversation_scope.h"
#include "features/mail/conversation/screens/compose_bar.h"
#include "features/mail/conversation/screens/context_capsule.h"
#include "features/mail/conversation/screens/conversation_screen.h"
#include "features/mail/conversation/screens/conversation_ui.h"
#include "features/mail/conversation/screens/jump_to_latest_button.h"
#include "features/mail/conversation/screens/reply_quote.h"
#include "support/scoped_time_zone.h"
#include "support/ui/screen/screen_host.h"
#include "toolkit/overlay_host.h"

#include <QApplication>

namespace qb {
namespace {

const QString kTheoThread = QStringLiteral("/api/mail/v2/correspondents/user-theo/shares");

ConversationItem letterWith(const QString& id, ConversationDirection direction, std::optional<Reaction> reaction = {})
{
    return {id,          direction, Media(Track{}), std::nullopt, std::nullopt, std::nullopt,
            Timestamp{}, reaction,  std::nullopt,   std::nullopt, std::nullopt, std::nullopt};
}

class ConversationScreens : public ScreenHost {
protected:
    ConversationUI* openWith(const QString& id, const QString& name, bool self = false)
    {
        Correspondent person;
        person.id = id;
        person.username = name.toLower();
        person.name = name;
        person.isSelf = self;
        screen = open(new ConversationScreen(sharedApi(), person));
        QApplication::setActiveWindow(&host);
        return screen->ui();
    }
    const QList<ConversationItem>& items() const { return screen->scope()->state().items; }
    // The composer sheet on show: its intent. Closing it with Escape.
    std::optional<ComposerIntent> composerShown() const
    {
        for (QWidget* entry : host.overlays().entries()) {
            if (auto* composer = entry->findChild<ComposerSheetBody*>())
                return ComposerScope::controllerOf(composer).intent();
        }
        return std::nullopt;
    }
    int refreshes() const { return sentTo(QStringLiteral("GET"), kTheoThread); }

    ConversationScreen* screen = nullptr;
};

TEST_F(ConversationScreens, OnlyTheNewestLettersOfEachSideAskOrWait)
{
    using D = ConversationDirection;
    struct Case {
        const char* name;
        QList<ConversationItem> items;
        bool own;
        std::optional<QString> prompt;
        std::optional<QString> waiting;
    };
    const QList<Case> cases{
        {"newest of each unreacted",
         {letterWith("r2", D::received), letterWith("s2", D::sent), letterWith("r1", D::received)},
         false,
         QStringLiteral("r2"),
         QStringLiteral("s2")},
        {"an older one is never asked",
         {letterWith("r2", D::received, Reaction::good), letterWith("r1", D::received),
          letterWith("s2", D::sent, Reaction::fire), letterWith("s1", D::sent)},
         false,
         std::nullopt,
         std::nullopt},
        {"own thread", {letterWith("r1", D::received), letterWith("s1", D::sent)}, true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConversationUI::reactPromptId(c.items, c.own), c.prompt);
        EXPECT_EQ(ConversationUI::awaitingId(c.items, c.own), c.waiting);
    }

    // On the page: the lived thread's newest received letter asks, and only it.
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    const std::optional<QString> prompt = ConversationUI::reactPromptId(items(), false);
    int prompted = 0;
    for (const ConversationItem& item : items()) {
        if (ThreadLetter* letter = ui->letterFor(item.id)) {
            prompted += letter->fields().prompt;
            EXPECT_EQ(letter->fields().prompt, item.id == prompt) << item.id.toStdString();
            EXPECT_EQ(bool(letter->fields().onReact), item.direction == D::received) << item.id.toStdString();
        }
    }
    EXPECT_EQ(prompted, prompt ? 1 : 0);
}

TEST_F(ConversationScreens, DaysAreLabelledByCalendarDate)
{
    // The day after the spring change: yesterday began 23 hours before today's midnight.
    testing::ScopedTimeZone zone("Europe/Berlin");
    const QLocale english(QLocale::English);
    const QDate today(2025, 3, 31);
    struct Case {
        QDate day;
        Language language;
        QString label;
    };
    const Case cases[] = {
        {today, Language::en, QStringLiteral("Today")},
        {QDate(2025, 3, 30), Language::en, QStringLiteral("Yesterday")},
        {QDate(2025, 3, 30), Language::ru, QStringLiteral("Вчера")},
        {QDate(2025, 3, 29), Language::en, QStringLiteral("March 29")},
        {QDate(2024, 12, 31), Language::en, QStringLiteral("Dec 31, 2024")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConversationRowView::dayLabel(c.day, today, c.language, english), c.label);
    EXPECT_EQ(ConversationRowView::dayLabel(QDate(2025, 3, 29), today, Language::ru, QLocale(QLocale::Russian)),
              QStringLiteral("29 марта"));
}

TEST_F(ConversationScreens, AChainDimsTheOthersAndLeavesOnItsPillOrADimmedLetter)
{
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    const QString reply = QStringLiteral("lib-reply-001");
    ThreadLetter* letter = ui->letterFor(reply);
    ASSERT_NE(letter, nullptr);
    ASSERT_NE(letter->quote(), nullptr);
    letter->quote()->area()->tap();
    host.time().advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(ui->chainRoot());
    EXPECT_TRUE(ui->capsule()->chainMode());
    int dimmed = 0;
    ThreadLetter* outside = nullptr;
    for (const ConversationItem& item : items()) {
        ThreadLetter* built = ui->letterFor(item.id);
        if (!built)
            continue;
        const bool in = item.id == *ui->chainRoot() || item.rootId == ui->chainRoot() ||
                        (item.replyTo && item.replyTo->shareId == *ui->chainRoot());
        EXPECT_EQ(built->fields().dimmed, !in) << item.id.toStdString();
        if (!in) {
            ++dimmed;
            outside = built;
        }
    }
    EXPECT_GT(dimmed, 0);
    EXPECT_FALSE(ui->jumpButton()->isShown());

    // The root letter was built: it is scrolled to and highlighted for 1,600 ms.
    EXPECT_EQ(ui->highlightedId(), ui->chainRoot());
    host.time().advance(std::chrono::milliseconds(1100));
    EXPECT_EQ(ui->highlightedId(), ui->chainRoot());
    host.time().advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(ui->highlightedId());

    // The same chain again leaves it; so does a tap on a letter outside.
    letter->quote()->area()->tap();
    EXPECT_FALSE(ui->chainRoot());
    letter->quote()->area()->tap();
    ASSERT_TRUE(ui->chainRoot());
    ASSERT_NE(outside, nullptr);
    outside->shield()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    host.time().flush();
    EXPECT_FALSE(ui->chainRoot());
    EXPECT_FALSE(ui->capsule()->chainMode());
}

TEST_F(ConversationScreens, TheJumpButtonShowsOnlyFarFromTheNewestLetter)
{
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    EXPECT_FALSE(ui->jumpButton()->isShown());
    ui->scrollController().jumpTo(400);
    host.time().flush();
    EXPECT_FALSE(ui->jumpButton()->isShown());
    ui->scrollController().jumpTo(401);
    host.time().advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(ui->jumpButton()->isShown());
    input.click(ui->jumpButton());
    host.time().advance(std::chrono::milliseconds(400));
    EXPECT_DOUBLE_EQ(ui->scrollController().offset(), 0);
    EXPECT_FALSE(ui->jumpButton()->isShown());
    EXPECT_FALSE(ui->jumpButton()->area()->isEnabled());
}

TEST_F(ConversationScreens, EachComposerPathOpensItsIntentAndRefreshesOnceAfterwards)
{
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    const ConversationItem received = *std::find_if(items().begin(), items().end(), [](const ConversationItem& item) {
        return item.direction == ConversationDirection::received;
    });
    ThreadLetter* letter = ui->letterFor(received.id);
    ASSERT_NE(letter, nullptr);
    struct Path {
        const char* name;
        std::function<void()> start;
        ComposerIntent intent;
    };
    const QList<Path> paths{
        {"compose bar", [&] { input.click(ui->composeBar()); },
         ComposerIntent::toCorrespondent(QStringLiteral("user-theo"))},
        {"reply", [&] { letter->fields().onReply(); },
         ComposerIntent::reply(QStringLiteral("user-theo"), received.id, received.media.name())},
        {"forward", [&] { letter->fields().onForward(); }, ComposerIntent::forward(received.media, received.id)},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        const int before = refreshes();
        path.start();
        host.time().advance(std::chrono::milliseconds(1000));
        host.time().advance(std::chrono::milliseconds(1000));
        EXPECT_EQ(composerShown(), path.intent);
        EXPECT_EQ(refreshes(), before);
        completeSheetFlow(ui);
        host.time().advance(std::chrono::milliseconds(1000));
        settle();
        EXPECT_FALSE(composerShown());
        EXPECT_EQ(refreshes(), before + 1);
    }
}

TEST_F(ConversationScreens, AnEmptyOwnThreadInvitesToSendToYourself)
{
    useScenario(MockScenario::newcomer);
    ConversationUI* ui = openWith(QStringLiteral("me"), QStringLiteral("Me"), true);
    EXPECT_EQ(ui->body()->phase(), StatePhase::empty);
    EXPECT_FALSE(ui->composeBar()->isVisible());
    EXPECT_TRUE(ui->capsule()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(ui->capsule()->region()->enabled());
}

} // namespace
} // namespace qb
