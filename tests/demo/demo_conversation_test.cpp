// A conversation's page in the running application, opened in the shell's mail space as the mail book
// opens it, on a window too narrow for master and detail: letters, a reply chain, the reaction sheet, the
// jump back, the composer, the empty threads and what moderation removed.
#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "core/data/models/enum_names.h"
#include "core/widgets/reaction/panel/message_section.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/reaction/panel/reaction_segments.h"
#include "core/widgets/reaction/panel/segment_cell.h"
#include "core/widgets/sheets/app_sheet_frame.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/widget_texts.h"
#include "demo/demo_app.h"
#include "demo/demo_readable.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/mail/conversation/scope/conversation_scope.h"
#include "features/mail/conversation/screens/compose_bar.h"
#include "features/mail/conversation/screens/context_capsule.h"
#include "features/mail/conversation/screens/conversation_ui.h"
#include "features/mail/conversation/screens/ghost_reaction_reply.h"
#include "features/mail/conversation/screens/jump_to_latest_button.h"
#include "features/mail/conversation/screens/reaction_sheet.h"
#include "features/mail/conversation/screens/reply_quote.h"
#include "features/mail/conversation/screens/thread_letter.h"
#include "features/mail/scope/mail_scope.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "features/shell/screens/shell_ui.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

struct ConversationCase {
    DemoSettings settings;
    Language language;
    QString mail;
};

void PrintTo(const ConversationCase& c, std::ostream* out)
{
    *out << (toName(c.settings.scenario) + QLatin1Char(' ') + toName(c.settings.language) + QLatin1Char(' ') +
             toName(c.settings.theme))
                .toStdString();
}

// Types `text` a character at a time, letters beyond ASCII too, as a keyboard layout sends them.
void typeAnyText(QWidget* target, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(target, &release);
    }
}

class DemoConversation : public ::testing::TestWithParam<ConversationCase> {
protected:
    QWidget* button(const QString& name) const { return findControl(&app->window(), QAccessible::Button, name); }
    ConversationUI* ui() const { return findShown<ConversationUI>(&app->window()); }
    // The app running with the mail space shown.
    void startInMail(QSize size = QSize(560, 800))
    {
        ASSERT_TRUE(app->start(size));
        ASSERT_TRUE(app->idle([&] { return findShown<ShellScreen>(&app->window()) && button(GetParam().mail); }));
        click(button(GetParam().mail));
        ASSERT_TRUE(app->idle([&] { return findShown<ShellScreen>(&app->window())->bottomBar().value() == 1; }));
    }
    // The person with `id` as the mail book knows them: a friend, or the user's own row.
    Correspondent person(const QString& id) const
    {
        const MailState& book = app->window().findChild<MailScope*>()->state();
        if (book.self && book.self->id == id)
            return *book.self;
        for (const Correspondent& friendRow : book.friends)
            if (friendRow.id == id)
                return friendRow;
        ADD_FAILURE() << "no " << id.toStdString() << " in the mail book";
        return {};
    }
    // Opens the conversation's page as the mail book does and waits until its body shows.
    void openConversation(const QString& id)
    {
        findShown<ShellScreen>(&app->window())
            ->spaces()
            .mail()
            .open(Routes(Routes::mailConversation)
                      .page({.arguments = PageArguments{{RouteArgument::correspondent, person(id)}},
                             .key = QStringLiteral("conversation-") + id,
                             .retainState = true}));
        ASSERT_TRUE(app->idle([&] {
            ConversationUI* shown = ui();
            return shown && ConversationScope::stateOf(shown).stateType == StateType::success;
        }));
    }
    void back()
    {
        click(button(WidgetTexts::back(language)));
        ASSERT_TRUE(app->settle([&] { return !ui(); }));
    }
    void wheelUp(int notches)
    {
        QWidget* view = ui()->rows()->parentWidget();
        const QPoint at = view->rect().center();
        for (int i = 0; i < notches; ++i) {
            QWheelEvent wheel(at, view->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        }
    }

    Language language = GetParam().language;
    std::unique_ptr<DemoApp> app = std::make_unique<DemoApp>(GetParam().settings);
};

using DemoConversationLived = DemoConversation;
using DemoConversationNarrow = DemoConversation;
using DemoConversationNewcomer = DemoConversation;
using DemoConversationModerated = DemoConversation;

TEST_P(DemoConversationLived, AThreadItsChainAReactionTheJumpTheComposerThenAnEmptyThread)
{
    startInMail();
    openConversation(QStringLiteral("user-theo"));
    ASSERT_TRUE(app->settle([&] { return ui()->letterFor(QStringLiteral("sent-011")); }));
    app->shot(QStringLiteral("conversation"));
    expectReadable(&app->window(), "conversation");

    // The chain of the reply: its root highlighted, the letters outside it dimmed. The highlight lasts a
    // while; held, it is still there however long the list takes to come to rest on a busy machine.
    {
        const auto held = app->holdWaits();
        click(ui()->letterFor(QStringLiteral("lib-reply-001"))->quote()->area());
        ASSERT_TRUE(app->settle([&] { return ui()->chainRoot() && ui()->highlightedId() == ui()->chainRoot(); }));
        app->shot(QStringLiteral("conversation-chain"));
    }
    click(ui()->capsule()->chainArea());
    ASSERT_TRUE(app->idle([&] { return !ui()->chainRoot() && !ui()->highlightedId(); }));

    // Further up the list the jump button comes, and takes it back to the newest letter.
    wheelUp(8);
    ASSERT_TRUE(app->settle([&] { return ui()->jumpButton()->isShown(); }));
    app->shot(QStringLiteral("conversation-jump"));
    click(ui()->jumpButton()->area());
    ASSERT_TRUE(app->settle([&] { return !ui()->jumpButton()->isShown(); }));

    // By keyboard: Shift+Tab from the compose bar reaches the ghost chip of the newest unreacted letter, above
    // the bar; Enter opens the sheet, where Tab reaches the message before "Reply with a track"; words with
    // spaces go out with the reaction, and Escape gives the focus back above the bar.
    QWidget* bar = ui()->composeBar()->area();
    const auto barTop = [&] { return bar->mapTo(&app->window(), QPoint()).y(); };
    const auto focusBottom = [&] {
        const QWidget* focus = QApplication::focusWidget();
        return focus->mapTo(&app->window(), QPoint(0, focus->height())).y();
    };
    ASSERT_TRUE(app->tabTo(bar)) << "Tab never reached Send a track";
    QWidget* ghost = ui()->letterFor(QStringLiteral("lib-album-001"))->ghost()->area();
    ASSERT_TRUE(app->tabTo(ghost, true)) << "Shift+Tab never reached the newest letter's reaction";
    EXPECT_LE(focusBottom(), barTop()) << "the reaction lies under the bar";
    app->shot(QStringLiteral("conversation-reaction-focus"));
    QTest::keyClick(app->window().windowHandle(), Qt::Key_Return);
    const auto sheet = [&] { return findShown<ReactionSheet>(&app->window()); };
    ASSERT_TRUE(app->settle([&] { return sheet(); }));
    QWidget* love = sheet()->panel()->segments()->cell(int(ReactionSegments::reactions.size()) - 1);
    ASSERT_TRUE(app->tabTo(love)) << "Tab never reached the last reaction";
    QTest::keyClick(app->window().windowHandle(), Qt::Key_Space, Qt::NoModifier);
    ASSERT_TRUE(app->idle([&] { return sheet()->liveItem().reaction && sheet()->panel()->messageSection(); }));
    TextAreaEditor* editor = sheet()->panel()->messageSection()->field()->editor();
    QTest::keyClick(app->window().windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(app->settle([] { return true; }));
    EXPECT_EQ(QApplication::focusWidget(), editor) << "Tab from the reactions passed the message";
    app->shot(QStringLiteral("conversation-reaction-message-focus"));
    const QString message = language == Language::ru ? QStringLiteral("Очень красиво") : QStringLiteral("So lovely");
    typeAnyText(editor, message);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(app->idle([&] { return sheet()->liveItem().reactionMessage == message; }));
    app->shot(QStringLiteral("conversation-reaction-sheet"));
    // The sent message leaves the field: Escape goes to the sheet.
    QTest::keyClick(sheet(), Qt::Key_Escape);
    ASSERT_TRUE(app->settle([&] { return !sheet(); }));
    ASSERT_TRUE(QApplication::focusWidget() && ui()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_LE(focusBottom(), barTop()) << "the focus came back under the bar";
    app->shot(QStringLiteral("conversation-reaction-closed-focus"));

    // The compose bar opens the composer for Theo.
    click(ui()->composeBar()->area());
    // The body lies under the sheet's own card, so it is looked for as a widget, not on screen.
    const auto composer = [&] { return app->window().findChild<ComposerSheetBody*>(); };
    // Its search field keeps something moving, so the wait is for the sheet to have come all the way up.
    ASSERT_TRUE(waitUntil([&] {
        auto* frame = app->window().findChild<AppSheetFrame*>();
        return composer() && frame && frame->progress() >= 1.0;
    }));
    app->shot(QStringLiteral("conversation-composer"));
    expectReadable(&app->window(), "composer");
    QTest::keyClick(composer(), Qt::Key_Escape);
    ASSERT_TRUE(app->settle([&] { return !composer(); }));
    // Reached by Tab, the Send a track bar is ringed round the whole bar.
    ASSERT_TRUE(app->tabTo(ui()->composeBar()->area()));
    app->shot(QStringLiteral("conversation-send-focus"));

    // A friend who has no letters yet.
    back();
    openConversation(QStringLiteral("user-kai"));
    ASSERT_TRUE(app->settle([&] { return findShown<EmptyState>(&app->window()); }));
    app->shot(QStringLiteral("conversation-empty"));
}

// The compose bar shows over the newest letter's room and over the tab bar, never over the letter.
void expectBarClearsLetterAndTabBar(const ConversationUI& ui, const QWidget& window)
{
    const ComposeBar* bar = ui.composeBar();
    ASSERT_FALSE(bar->isHidden());
    EXPECT_TRUE(bar->parentWidget()->mask().contains(bar->geometry())) << "the chrome's mask leaves the bar out";
    const QString newest = ConversationScope::stateOf(&ui).items.first().id;
    const ThreadLetter* letter = ui.letterFor(newest);
    ASSERT_TRUE(letter);
    const int letterBottom = letter->mapTo(&window, QPoint(0, letter->height())).y();
    const int barTop = bar->mapTo(&window, QPoint()).y();
    EXPECT_LE(letterBottom, barTop) << "the newest letter runs under the bar";
    const ShellUI* shell = findShown<ShellUI>(&window);
    ASSERT_TRUE(shell);
    if (!shell->isWide()) {
        const QWidget& tabs = shell->tabBar();
        EXPECT_LE(bar->mapTo(&window, QPoint(0, bar->height())).y(), tabs.mapTo(&window, QPoint()).y())
            << "the bar runs under the tab bar";
    }
}

// Narrow, a conversation opened a second time keeps its compose bar, and one opened wide and then narrowed
// keeps its newest letter clear of the bar and the bar clear of the tab bar.
TEST_P(DemoConversationNarrow, OpenedTwiceThenNarrowedWithOneOpen)
{
    startInMail(QSize(500, 700));
    for (const QString& shot : {QStringLiteral("conversation-narrow"), QStringLiteral("conversation-narrow-again")}) {
        openConversation(QStringLiteral("user-theo"));
        ASSERT_TRUE(app->idle([&] { return ui()->letterFor(QStringLiteral("sent-011")); }));
        expectBarClearsLetterAndTabBar(*ui(), app->window());
        app->shot(shot);
        back();
    }

    ASSERT_TRUE(app->resize(QSize(1280, 800)));
    openConversation(QStringLiteral("user-theo"));
    ASSERT_TRUE(app->idle([&] { return ui()->letterFor(QStringLiteral("sent-011")); }));
    ASSERT_TRUE(app->resize(QSize(500, 700)));
    ASSERT_TRUE(app->idle([&] {
        const ShellUI* shell = findShown<ShellUI>(&app->window());
        return shell && !shell->isWide() && ui() && ui()->letterFor(QStringLiteral("sent-011"));
    }));
    expectBarClearsLetterAndTabBar(*ui(), app->window());
    app->shot(QStringLiteral("conversation-narrowed"));
}

TEST_P(DemoConversationNewcomer, TheOwnThreadIsEmpty)
{
    startInMail();
    openConversation(QStringLiteral("me"));
    ASSERT_TRUE(app->settle([&] { return findShown<EmptyState>(&app->window()); }));
    app->shot(QStringLiteral("conversation-own-empty"));
}

TEST_P(DemoConversationModerated, RemovedNotesAndMessagesSayWhy)
{
    startInMail();
    // Theo's thread: the message of a reaction removed; Nora's: the note of a letter.
    openConversation(QStringLiteral("user-theo"));
    ASSERT_TRUE(app->settle([&] { return ui()->letterFor(QStringLiteral("lib-011")); }));
    ui()->rows()->scrollToKey(QStringLiteral("lib-011"), 0.3);
    ASSERT_TRUE(app->settle([&] { return true; }));
    app->shot(QStringLiteral("conversation-removed-message"));
    back();
    openConversation(QStringLiteral("user-nora"));
    ASSERT_TRUE(app->settle([&] { return ui()->rows(); }));
    ui()->rows()->scrollToKey(QStringLiteral("lib-013"), 0.3);
    ASSERT_TRUE(app->settle([&] { return ui()->letterFor(QStringLiteral("lib-013")); }));
    app->shot(QStringLiteral("conversation-removed-note"));
}

ConversationCase conversationCase(MockScenario scenario, bool russianDark)
{
    return {.settings = {.scenario = scenario,
                         .language = russianDark ? AppLocale::ru : AppLocale::en,
                         .theme = russianDark ? ThemeMode::dark : ThemeMode::light,
                         .density = AppDensity::comfortable},
            .language = russianDark ? Language::ru : Language::en,
            .mail = russianDark ? QStringLiteral("Почта") : QStringLiteral("Mail")};
}

std::string conversationCaseName(const ::testing::TestParamInfo<ConversationCase>& info)
{
    return (toName(info.param.settings.language) + QLatin1Char('_') + toName(info.param.settings.theme)).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EnglishLightRussianDark, DemoConversationLived,
                         ::testing::Values(conversationCase(MockScenario::lived, false),
                                           conversationCase(MockScenario::lived, true)),
                         conversationCaseName);
INSTANTIATE_TEST_SUITE_P(EnglishLight, DemoConversationNarrow,
                         ::testing::Values(conversationCase(MockScenario::lived, false)), conversationCaseName);
INSTANTIATE_TEST_SUITE_P(EnglishLightRussianDark, DemoConversationNewcomer,
                         ::testing::Values(conversationCase(MockScenario::newcomer, false),
                                           conversationCase(MockScenario::newcomer, true)),
                         conversationCaseName);
INSTANTIATE_TEST_SUITE_P(EnglishLightRussianDark, DemoConversationModerated,
                         ::testing::Values(conversationCase(MockScenario::moderated, false),
                                           conversationCase(MockScenario::moderated, true)),
                         conversationCaseName);

} // namespace
} // namespace qb::demo
