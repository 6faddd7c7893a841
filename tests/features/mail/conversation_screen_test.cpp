// A conversation's page over the mock back end: which letters ask for a reaction or wait for one, the day
// labels, reply chains, the jump back to the newest letter and the composer paths, through its widgets.
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "core/utils/process_service.h"
#include "core/widgets/context_actions/context_actions_region.h"
#include "core/widgets/context_actions/cursor_menu_overlay.h"
#include "core/widgets/context_actions/cursor_menu_surface.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/text_field_controller.h"
#include "features/composer/scope/composer_scope.h"
#include "features/composer/screens/composer_letter.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/composer/screens/letter_body.h"
#include "features/composer/screens/send_button.h"
#include "features/mail/conversation/scope/conversation_scope.h"
#include "features/mail/conversation/screens/compose_bar.h"
#include "features/mail/conversation/screens/context_capsule.h"
#include "features/mail/conversation/screens/conversation_row.h"
#include "features/mail/conversation/screens/conversation_screen.h"
#include "features/mail/conversation/screens/conversation_ui.h"
#include "features/mail/conversation/screens/jump_to_latest_button.h"
#include "features/mail/conversation/screens/reply_quote.h"
#include "platform/image_loader.h"
#include "support/flush_deletes.h"
#include "support/http/problem_answer.h"
#include "support/platform/fake_app_lifecycle.h"
#include "support/scoped_time_zone.h"
#include "support/ui/screen/screen_host.h"
#include "support/wait_until.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scroll/scroll_position.h"

#include <QApplication>
#include <QLabel>

namespace qb {
namespace {

const QString kTheoThread = QStringLiteral("/api/mail/v2/correspondents/user-theo/shares");

ConversationItem letterWith(const QString& id, ConversationDirection direction, std::optional<Reaction> reaction = {})
{
    return {id,          direction, Media(Track{}), std::nullopt, std::nullopt, std::nullopt,
            Timestamp{}, reaction,  std::nullopt,   std::nullopt, std::nullopt, std::nullopt};
}

QString threadOf(const QString& id)
{
    return QStringLiteral("/api/mail/v2/correspondents/%1/shares").arg(id);
}

// A letter as the back end sends it, at a local time.
ConversationItem stampedLetter(const QString& id, const QDateTime& local,
                               ConversationDirection direction = ConversationDirection::received)
{
    Track track;
    track.name = QStringLiteral("Song ") + id;
    track.artistName = QStringLiteral("Band");
    ConversationItem letter = letterWith(id, direction);
    letter.media = Media(track);
    letter.timestamp = Timestamp::fromDateTime(local);
    return letter;
}

QByteArray threadBody(const QList<ConversationItem>& letters)
{
    JsonValue items = JsonValue::array();
    for (const ConversationItem& letter : letters)
        items.push_back(letter.toJson());
    JsonValue body = JsonValue::object();
    body["items"] = items;
    return QByteArray::fromStdString(body.dump());
}

// Every address an avatar asks for, answered with nothing.
class AskedAvatarImages final : public ImageLoader {
public:
    QList<QUrl> asked;

protected:
    QCoro::Task<std::optional<QByteArray>> fetch(QUrl url, std::stop_token) override
    {
        asked.append(url);
        co_return std::nullopt;
    }

private:
    ServiceOverride<ImageLoader> _override{*this};
};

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
    int refreshes(const QString& path = kTheoThread) const { return sentTo(QStringLiteral("GET"), path); }
    // Where the row of `key` stands in the list's viewport.
    QRect placeOf(const QString& key) const
    {
        QWidget* row = screen->ui()->rows()->widgetFor(key);
        QWidget* view = screen->ui()->rows()->parentWidget();
        return QRect(row->mapTo(view, QPoint()), row->size());
    }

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
    EXPECT_EQ(ui->capsule()->nameText()->text(), "You");
    EXPECT_EQ(ui->capsule()->identity()->focusPolicy(), Qt::NoFocus) << "nothing to offer the keyboard either";
}

// The own thread's capsule only names it: a click or the wheel there reaches the letters below.
TEST_F(ConversationScreens, TheCapsuleTakesThePointerOnlyWhereItOffersSomething)
{
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        ConversationUI* ui = own ? openWith(QStringLiteral("me"), QStringLiteral("Me"), true)
                                 : openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
        host.time().advance(std::chrono::milliseconds(500));
        ASSERT_EQ(ui->body()->phase(), StatePhase::content);
        const QPoint centre = ui->capsule()->mapTo(&host, ui->capsule()->rect().center());
        const QWidget* hit = host.childAt(centre);
        ASSERT_TRUE(hit);
        if (own)
            EXPECT_TRUE(ui->body()->isAncestorOf(hit)) << hit->metaObject()->className();
        else
            EXPECT_TRUE(hit == ui->capsule() || ui->capsule()->isAncestorOf(hit)) << hit->metaObject()->className();
        delete screen;
    }
}

TEST_F(ConversationScreens, TheCapsuleNamesAPinnedFriendAndItsMenuOffersUnpinFromTheKeyboard)
{
    AskedAvatarImages images;
    Correspondent theo;
    theo.id = QStringLiteral("user-theo");
    theo.username = QStringLiteral("theo");
    theo.name = QStringLiteral("Theo");
    theo.isPinned = true;
    theo.avatarUrl = QString();
    screen = open(new ConversationScreen(sharedApi(), theo));
    QApplication::setActiveWindow(&host);
    ContextCapsule* capsule = screen->ui()->capsule();
    EXPECT_EQ(capsule->nameText()->text(), "Theo");
    // An empty address counts as none: the initial shows and no empty address is fetched.
    host.time().advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(images.asked.isEmpty()) << "the letters' artwork is asked for";
    EXPECT_TRUE(std::none_of(images.asked.begin(), images.asked.end(), [](const QUrl& url) { return url.isEmpty(); }));
    auto* avatar = capsule->hero()->findChild<KitAvatar*>();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->initials(), "T");

    // Enter on the capsule, and the Menu key, open the person's actions below it.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Menu)}) {
        SCOPED_TRACE(key);
        capsule->identity()->setFocus(Qt::TabFocusReason);
        input.key(key);
        host.time().advance(std::chrono::milliseconds(400));
        auto* menu = qobject_cast<CursorMenuOverlay*>(host.overlays().entries().value(0));
        ASSERT_NE(menu, nullptr);
        QStringList labels;
        for (TappableArea* row : menu->surface()->rows())
            labels.append(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name));
        EXPECT_EQ(labels, QStringList({"Send a track", "Unpin", "Report", "Block"}));
        EXPECT_GE(menu->surface()->mapToGlobal(QPoint()).y(),
                  capsule->identity()->mapToGlobal(QPoint(0, capsule->identity()->height())).y() - 1);
        menu->close();
        host.time().advance(std::chrono::milliseconds(400));
        EXPECT_EQ(QApplication::focusWidget(), capsule->identity()) << "focus comes back to the capsule";
    }
}

TEST_F(ConversationScreens, LettersBeforeAndAfterMidnightFallIntoYesterdayAndToday)
{
    testing::ScopedTimeZone zone("Europe/Berlin");
    const QDate today = host.time().now().toLocal().toDateTime().date();
    script(QStringLiteral("GET"), kTheoThread, 200,
           threadBody({stampedLetter("after", QDateTime(today, QTime(0, 1))),
                       stampedLetter("before", QDateTime(today.addDays(-1), QTime(23, 59)))}),
           Times::untilRemoved);
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    const auto label = [&](const char* id) {
        auto* row = qobject_cast<ConversationRowView*>(ui->rows()->widgetFor(QStringLiteral("day-") + id));
        return row ? row->dayText()->text() : QString();
    };
    EXPECT_EQ(label("before"), QStringLiteral("YESTERDAY"));
    EXPECT_EQ(label("after"), QStringLiteral("TODAY"));
}

// The labels count from the day it is when the list is applied, and the list applies again at midnight:
// a page left open overnight moves its letters back a day, as does one applied after the clock jumped.
TEST_F(ConversationScreens, DayLabelsFollowTheDayAtMidnightAndOnEveryApply)
{
    testing::ScopedTimeZone zone("Europe/Berlin");
    const QDate today = host.time().now().toLocal().toDateTime().date();
    host.time().setNow(Timestamp::fromDateTime(QDateTime(today, QTime(23, 59, 58))));
    script(QStringLiteral("GET"), kTheoThread, 200,
           threadBody({stampedLetter("after", QDateTime(today, QTime(0, 1))),
                       stampedLetter("before", QDateTime(today.addDays(-1), QTime(23, 59)))}),
           Times::untilRemoved);
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    const auto labels = [&] {
        QStringList shown;
        for (const char* id : {"before", "after"}) {
            auto* row = qobject_cast<ConversationRowView*>(ui->rows()->widgetFor(QStringLiteral("day-") + id));
            shown.append(row ? row->dayText()->text() : QString());
        }
        return shown;
    };
    const QString dayBefore =
        ConversationRowView::dayLabel(today.addDays(-1), today.addDays(1), Language::en, QLocale(QLocale::English))
            .toUpper();
    EXPECT_EQ(labels(), QStringList({"YESTERDAY", "TODAY"}));

    host.time().advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(labels(), QStringList({dayBefore, "YESTERDAY"})) << "at midnight";

    // Two days on by the wall clock alone (a machine woken from sleep): the next load relabels.
    host.time().setNow(Timestamp::fromDateTime(QDateTime(today.addDays(2), QTime(9, 0))));
    spawnDetached(ConversationScope::scopeControllerOf(ui).loadConversation(), QStringLiteral("load"));
    settle();
    EXPECT_EQ(
        labels()[1],
        ConversationRowView::dayLabel(today, today.addDays(2), Language::en, QLocale(QLocale::English)).toUpper());
}

// A page left open while the machine slept past midnight: its wait counted only time awake, so the
// labels follow the day on coming back to the window, after the wake and when the page shows again.
TEST_F(ConversationScreens, DayLabelsFollowTheDayAfterTheMachineSlept)
{
    testing::ScopedTimeZone zone("Europe/Berlin");
    FakeAppLifecycle lifecycle;
    ServiceOverride<AppLifecycle> lifecycleInstalled{lifecycle};
    const QDate today = host.time().now().toLocal().toDateTime().date();
    host.time().setNow(Timestamp::fromDateTime(QDateTime(today, QTime(22, 0))));
    script(QStringLiteral("GET"), kTheoThread, 200, threadBody({stampedLetter("after", QDateTime(today, QTime(0, 1)))}),
           Times::untilRemoved);
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    const auto label = [&] {
        auto* row = qobject_cast<ConversationRowView*>(ui->rows()->widgetFor(QStringLiteral("day-after")));
        return row ? row->dayText()->text() : QString();
    };
    ASSERT_EQ(label(), QStringLiteral("TODAY"));
    const std::pair<const char*, std::function<void()>> wakes[] = {
        {"the window active again", [&] { lifecycle.resume(); }},
        {"the clock jumped", [&] { lifecycle.jumpClock(); }},
        {"the page shown again",
         [&] {
             ui->hide();
             ui->show();
         }},
    };
    int days = 0;
    for (const auto& [wake, happen] : wakes) {
        // Only the wall clock moves, as while the machine sleeps: no wait falls due.
        ++days;
        host.time().setNow(Timestamp::fromDateTime(QDateTime(today.addDays(days), QTime(7, 0))));
        host.time().flush();
        happen();
        settle();
        EXPECT_EQ(label(),
                  ConversationRowView::dayLabel(today, today.addDays(days), Language::en, QLocale(QLocale::English))
                      .toUpper())
            << wake;
    }
    // The wait for midnight counts again from the day it is now.
    host.time().setNow(Timestamp::fromDateTime(QDateTime(today.addDays(days), QTime(23, 59, 59))));
    lifecycle.resume();
    host.time().advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(label(),
              ConversationRowView::dayLabel(today, today.addDays(days + 1), Language::en, QLocale(QLocale::English))
                  .toUpper());
}

// The room under the newest letter and the compose bar follow the bottom padding (a page moved from the
// detail pane to the single stack comes to lie over the tab bar); the bar is in the chrome's mask.
TEST_F(ConversationScreens, TheLettersAndTheBarKeepClearOfTheBottomPadding)
{
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    QWidget* chrome = ui->composeBar()->parentWidget();
    for (const double bottom : {0.0, 96.0}) {
        host.padding().setPadding(QMarginsF(0, 0, 0, bottom));
        settle();
        const QRect bar = ui->composeBar()->geometry();
        EXPECT_EQ(bar.bottom() + 1, chrome->height() - int(bottom) - 12);
        EXPECT_TRUE(chrome->mask().contains(bar));
        EXPECT_GE(ui->rows()->widgetFor(QStringLiteral("space-bottom"))->height(),
                  chrome->height() - bar.top() - 1 + 12);
    }
}

// The views that stand for the letters speak the new language without being made again.
TEST_F(ConversationScreens, TheFailureAndEmptyViewsRelabelInTheNewLanguage)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        StatePhase phase;
        QStringList english;
        QStringList russian;
    };
    const Case cases[] = {
        {"failure",
         404,
         problem(404, "NOT_FOUND"),
         StatePhase::failure,
         {"Failed to load the conversation", "Retry"},
         {"Не удалось загрузить переписку", "Повторить"}},
        {"empty",
         200,
         threadBody({}),
         StatePhase::empty,
         {"A conversation can start with a song", "Send the first track"},
         {"Переписка может начаться с песни", "Отправить первый трек"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::English)));
        script(QStringLiteral("GET"), kTheoThread, c.status, c.body, Times::untilRemoved);
        ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
        host.time().advance(std::chrono::milliseconds(2000));
        ASSERT_EQ(ui->body()->phase(), c.phase);
        QWidget* child = ui->body()->child();
        const auto texts = [&] {
            auto* state = ui->body()->findChild<EmptyState*>();
            auto* action = ui->body()->findChild<StateAction*>();
            return state && action ? QStringList{state->titleLabel()->text(), action->accessibleText()} : QStringList();
        };
        EXPECT_EQ(texts(), c.english);
        host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
        settle();
        EXPECT_EQ(ui->body()->child(), child);
        EXPECT_EQ(texts(), c.russian);
        delete screen;
        unscript(QStringLiteral("GET"), kTheoThread);
    }
}

TEST_F(ConversationScreens, AScrolledToLetterStandsAtThreeTenthsOfTheViewport)
{
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    const QString middle = items().at(items().size() / 2).id;
    ui->scrollToLetter(middle);
    host.time().advance(std::chrono::milliseconds(400));
    const QRect place = placeOf(middle);
    const int viewport = ui->rows()->parentWidget()->height();
    // Reversed: measured from the viewport's bottom, its leading edge.
    EXPECT_NEAR(viewport - (place.y() + place.height()), ConversationUI::scrollAlignment * (viewport - place.height()),
                1.0);
    EXPECT_EQ(ui->highlightedId(), middle);
}

// Scrolled up in the thread, the user sends a track from the compose bar: once the composer has closed, the
// list runs down to the letter just sent. A composer closed without a send leaves the list where it stood.
TEST_F(ConversationScreens, AnOwnSendFromAScrolledUpThreadShowsTheNewLetter)
{
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    ScrollController& scroll = ui->scrollController();
    const auto composer = [&] { return host.overlays().findChild<ComposerSheetBody*>(); };
    for (const bool send : {false, true}) {
        SCOPED_TRACE(send ? "sent" : "closed unsent");
        scroll.jumpTo(600);
        settle();
        const QString newestBefore = items().first().id;
        input.click(ui->composeBar());
        host.time().advance(std::chrono::milliseconds(1000));
        ASSERT_TRUE(composer());
        if (send) {
            composer()->letter()->input()->setText(MockCatalog::trackAt(1).links.first().url);
            host.time().advance(std::chrono::milliseconds(1000));
            settle();
            input.click(composer()->letter()->body()->sendButton());
        } else {
            completeSheetFlow(ui);
        }
        host.time().advance(std::chrono::milliseconds(1000));
        settle();
        host.time().advance(std::chrono::milliseconds(400));
        ASSERT_FALSE(composer());
        if (!send) {
            EXPECT_EQ(scroll.offset(), 600);
            continue;
        }
        ASSERT_NE(items().first().id, newestBefore);
        EXPECT_EQ(items().first().direction, ConversationDirection::sent);
        EXPECT_EQ(scroll.offset(), 0);
        const QRect sent = placeOf(items().first().id);
        EXPECT_TRUE(ui->rows()->parentWidget()->rect().contains(sent)) << "the new letter is out of view";
    }
}

TEST_F(ConversationScreens, FailuresAndLoadsWhileLettersAreHeldKeepTheList)
{
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    const int rows = ui->rows()->count();
    ConversationScope& scope = ConversationScope::scopeControllerOf(ui);

    script(QStringLiteral("GET"), kTheoThread, 404, problem(404, "NOT_FOUND"), Times::untilRemoved);
    spawnDetached(scope.loadConversation(), QStringLiteral("failing load"));
    host.time().advance(std::chrono::milliseconds(2000));
    EXPECT_NE(errorAs<ApiError>(scope.state().error), nullptr);
    EXPECT_EQ(ui->body()->phase(), StatePhase::content);
    ASSERT_NE(ui->rows(), nullptr);
    EXPECT_EQ(ui->rows()->count(), rows);
    unscript(QStringLiteral("GET"), kTheoThread);

    // The loading phase a new load starts with: the list is what the body shows when the state says so.
    int loadingShown = 0;
    QObject::connect(&scope, &ConversationScope::stateChanged, ui, [&] {
        if (scope.state().stateType != StateType::loading)
            return;
        ++loadingShown;
        EXPECT_EQ(ui->body()->phase(), StatePhase::content);
        EXPECT_EQ(ui->rows()->count(), rows);
    });
    spawnDetached(scope.loadConversation(), QStringLiteral("second load"));
    settle();
    EXPECT_EQ(loadingShown, 1);
}

TEST_F(ConversationScreens, AnEmptyThreadOffersItsFirstTrackWithoutAJumpButton)
{
    struct Case {
        const char* id;
        bool self;
        ComposerIntent intent;
    };
    const Case cases[] = {
        {"user-kai", false, ComposerIntent::toCorrespondent(QStringLiteral("user-kai"))},
        {"me", true, ComposerIntent::toYourself()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString thread = threadOf(QString::fromLatin1(c.id));
        script(QStringLiteral("GET"), thread, 200, threadBody({}), Times::untilRemoved);
        ConversationUI* ui = openWith(QString::fromLatin1(c.id), QStringLiteral("Kai"), c.self);
        ASSERT_EQ(ui->body()->phase(), StatePhase::empty);
        ui->scrollController().jumpTo(500);
        host.time().advance(std::chrono::milliseconds(300));
        EXPECT_FALSE(ui->jumpButton()->isShown());

        const int before = refreshes(thread);
        auto* action = ui->body()->findChild<StateAction*>();
        ASSERT_NE(action, nullptr);
        input.click(action);
        host.time().advance(std::chrono::milliseconds(1000));
        EXPECT_EQ(composerShown(), c.intent);
        completeSheetFlow(ui);
        host.time().advance(std::chrono::milliseconds(1000));
        settle();
        EXPECT_FALSE(composerShown());
        EXPECT_EQ(refreshes(thread), before + 1);
        delete screen;
        unscript(QStringLiteral("GET"), thread);
    }
}

TEST_F(ConversationScreens, ALongConversationBuildsOnlyTheLettersNearTheViewport)
{
    // The newest letter answers the oldest, far out of what is built.
    QList<ConversationItem> letters;
    const QDateTime newest = host.time().now().toLocal().toDateTime();
    for (int i = 0; i < 1000; ++i)
        letters.append(stampedLetter(QStringLiteral("l%1").arg(i), newest.addSecs(-600 * i)));
    letters.first().replyTo = ReplyReference{.shareId = letters.last().id, .mediaName = QStringLiteral("First")};
    letters.first().rootId = letters.last().id;
    script(QStringLiteral("GET"), kTheoThread, 200, threadBody(letters), Times::untilRemoved);
    ConversationUI* ui = openWith(QStringLiteral("user-theo"), QStringLiteral("Theo"));
    // The store's worker keeps real time: on a busy machine a thousand letters can outlast the open's settling.
    waitUntil([&] { return ui->rows() != nullptr; });
    LetterRows* rows = ui->rows();
    ASSERT_NE(rows, nullptr);
    constexpr int kBound = 60;
    EXPECT_LE(rows->liveCount(), kBound);
    ASSERT_EQ(rows->widgetFor(letters.last().id), nullptr);

    // A chain whose root is not built: shown, without a scroll or a highlight.
    ThreadLetter* reply = ui->letterFor(letters.first().id);
    ASSERT_NE(reply, nullptr);
    ASSERT_NE(reply->quote(), nullptr);
    reply->quote()->area()->tap();
    host.time().advance(std::chrono::milliseconds(400));
    EXPECT_EQ(ui->chainRoot(), letters.last().id);
    EXPECT_FALSE(ui->highlightedId());
    EXPECT_DOUBLE_EQ(ui->scrollController().offset(), 0);
    ui->exitChain();

    // On the way to the far end letters come and go, never more than the bound at once.
    const double end = ui->scrollController().position()->maxScrollExtent();
    for (double offset = 0; offset < end; offset += 2000) {
        ui->scrollController().jumpTo(offset);
        flushDeletes();
        ASSERT_LE(rows->liveCount(), kBound) << offset;
    }
    ui->scrollController().jumpTo(ui->scrollController().position()->maxScrollExtent());
    flushDeletes();
    EXPECT_LE(rows->liveCount(), kBound);
    EXPECT_NE(rows->widgetFor(letters.last().id), nullptr);
    EXPECT_EQ(rows->widgetFor(letters.first().id), nullptr);
}

} // namespace
} // namespace qb
