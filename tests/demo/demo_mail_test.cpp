// The mail tab as a user opens it: the book beside a conversation and over one on a narrow window, the
// focus rings the keyboard brings to a row and to Send, a row's menu, the search with people found and with nobody, the
// invites sheet from the Invite piece, and a newcomer's empty book with its two invite doors.
#include "core/data/models/enum_names.h"
#include "core/widgets/context_actions/cursor_menu_overlay.h"
#include "core/widgets/layout/resizable_sidebar_shell.h"
#include "core/widgets/sheets/app_sheet_frame.h"
#include "core/widgets/states/empty_state.h"
#include "demo/demo_app.h"
#include "demo/demo_readable.h"
#include "desktop_kit/keyboard_focus.h"
#include "features/invites/invites_texts.h"
#include "features/invites/screens/invite_accept_card.h"
#include "features/invites/screens/invite_limit_dial.h"
#include "features/mail/conversation/screens/compose_bar.h"
#include "features/mail/conversation/screens/conversation_screen.h"
#include "features/mail/conversation/screens/conversation_ui.h"
#include "features/mail/conversation/screens/letter_bubble.h"
#include "features/mail/mail_texts.h"
#include "features/mail/screens/correspondent_row.h"
#include "features/mail/screens/mail_list_row.h"
#include "features/mail/screens/mail_loaded_state.h"
#include "features/mail/screens/mail_screen_ui.h"
#include "features/mail/screens/mail_search_field.h"
#include "features/shell/screens/detail_placeholder.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/shell_texts.h"
#include "toolkit/navigation/hero_flight.h"
#include "toolkit/navigation/page_hero.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

// Drives the demo application's mail tab with real clicks and keys and checks what the window then
// shows, once for each of four looks. A look joins the application settings with the texts and tab
// label that the checks search for. The fixture owns the application: openMail starts it and waits
// for a loaded book, and its helpers read that window, so it comes first in each test. From there
// a test acts, waits for a condition through settle or idle, then takes a shot or checks focus.
// Widgets are mostly looked up again after a step, by role, text or name, instead of being held
// across it.
struct MailLook {
    DemoSettings settings;
    Language language;
    QString tab;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MailLook. A failing case then prints the look's name instead of the raw bytes of the struct.
void PrintTo(const MailLook& look, std::ostream* out)
{
    *out << lookName(look.settings);
}

// The language is stored twice because the application takes an AppLocale while the text lookups
// take a Language. Both come from one argument here, so a look can't start in one language and be
// searched in the other. Any locale but ru gives English texts: mailLook(ru, dark, comfortable)
// searches for the tab "Почта", mailLook(en, ...) for "Mail".
MailLook mailLook(AppLocale language, ThemeMode theme, AppDensity density)
{
    const bool ru = language == AppLocale::ru;
    return {.settings = {.language = language, .theme = theme, .density = density},
            .language = ru ? Language::ru : Language::en,
            .tab = ru ? QStringLiteral("Почта") : QStringLiteral("Mail")};
}

// GoogleTest builds a new fixture for each test and look, so no application carries over from one
// case to the next. Until openMail has run, app is null and the lookups below must not be called.
class DemoMail : public ::testing::TestWithParam<MailLook> {
protected:
    // Matches the accessible role and name, so callers pass the text in the look's language.
    QWidget* button(const QString& name) const { return findControl(&app->window(), QAccessible::Button, name); }
    MailScreenUI* book() const { return findShown<MailScreenUI>(&app->window()); }
    // Gives -1 while no book is shown or it has not loaded, which keeps that state apart from a
    // loaded book with 0 rows. A wait for rows() > 0 therefore also waits for the loading to end.
    int rows() const { return book() && book()->loaded() ? int(book()->loaded()->rows().count()) : -1; }
    // A friend's row on screen, the first one when no name is given.
    CorrespondentRow* friendRow(const QString& name = {}) const
    {
        // An empty name accepts the first row found. Tests that come back to the same friend later
        // keep the name and search by it, so they don't depend on the row's place or on an old
        // pointer.
        return findShown<CorrespondentRow>(&app->window(), [&](const CorrespondentRow& row) {
            return name.isEmpty() || row.correspondent().name == name;
        });
    }
    ConversationScreen* conversation() const { return findShown<ConversationScreen>(&app->window()); }
    MailSearchField* field() const { return findShown<MailSearchField>(&app->window()); }
    // findChildren searches the whole tree and also returns hidden widgets, so this stays true
    // until the last flight object is gone, not just out of sight.
    bool flying() const { return !app->window().findChildren<HeroFlight*>().isEmpty(); }

    // Starts the application at `width` in the scenario and opens the mail tab at its loaded book.
    void openMail(MockScenario scenario, int width)
    {
        // The test parameter is const and shared, so the scenario is set on a copy.
        DemoSettings settings = GetParam().settings;
        settings.scenario = scenario;
        app = std::make_unique<DemoApp>(settings);
        ASSERT_TRUE(app->start(QSize(width, 800)));
        // The tab's button has to exist before the click that follows, which uses the pointer it
        // finds.
        ASSERT_TRUE(app->idle([&] { return button(GetParam().tab) != nullptr; }));
        click(button(GetParam().tab));
        ASSERT_TRUE(app->idle([&] { return rows() > 0; })) << "no loaded book";
    }

    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used in
    // this initializer.
    Language language = GetParam().language;
    std::unique_ptr<DemoApp> app;
};

TEST_P(DemoMail, TheBookOpensAConversationBesideItThenOverItOnANarrowWindow)
{
    openMail(MockScenario::lived, 1280);
    // The placeholder shows that no conversation is open yet; its disappearance is part of the
    // check after the row is clicked.
    ASSERT_TRUE(app->idle([&] { return findShown<DetailPlaceholder>(&app->window()) && friendRow(); }));
    app->shot(QStringLiteral("mail"));
    expectReadable(&app->window(), "mail");

    // From the keyboard alone: a friend's row, then back to the sidebar's Send, each showing its ring.
    QWidget* focusedRow = friendRow()->row()->area();
    ASSERT_TRUE(app->tabTo(focusedRow)) << "Tab never reached a friend's row";
    EXPECT_TRUE(KeyboardFocus::shownOn(focusedRow)) << "no ring on the row";
    app->shot(QStringLiteral("mail-row-focus"));
    QWidget* send = button(ShellTexts::send(language));
    ASSERT_TRUE(send);
    // The second argument makes the walk go backwards, as Shift+Tab does.
    ASSERT_TRUE(app->tabTo(send, true)) << "Shift+Tab never reached the sidebar's Send";
    EXPECT_TRUE(KeyboardFocus::shownOn(send)) << "no ring on Send";
    app->shot(QStringLiteral("mail-send-focus"));

    // A friend's actions, from a secondary click on the row.
    const QString name = friendRow()->correspondent().name;
    // The click goes to the native window, so the row's centre has to be given in window
    // coordinates. Qt then picks the widget under that point, as it would for a real pointer.
    const QPoint at = friendRow()->row()->mapTo(&app->window(), friendRow()->row()->rect().center());
    QTest::mouseClick(app->window().windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    const auto menu = [&] { return findShown<CursorMenuOverlay>(&app->window()); };
    ASSERT_TRUE(app->settle([&] { return menu() != nullptr; }));
    app->shot(QStringLiteral("mail-row-menu"));
    QTest::keyClick(app->window().windowHandle(), Qt::Key_Escape);
    // The menu has to be gone before the row is clicked, so that the click meets the book and not
    // the overlay.
    ASSERT_TRUE(app->settle([&] { return !menu(); }));

    click(friendRow(name)->row()->area());
    ASSERT_TRUE(app->idle([&] {
        // On the wide window all three must hold together: the conversation is shown, the
        // placeholder has given way to it, and the clicked friend's row is marked as selected.
        return conversation() && !findShown<DetailPlaceholder>(&app->window()) && friendRow(name)->row()->selected();
    })) << "no conversation beside the book";
    app->shot(QStringLiteral("mail-conversation"));

    // By keyboard: a letter shows the outline of its rounded bubble; Tab leaves the conversation past "Send
    // a track" for what follows it in the window, and Shift+Tab from its top goes back to the book.
    ConversationUI* ui = conversation()->ui();
    QWidget* letter = nullptr;
    // Takes the first visible widget that sits directly in a bubble and accepts Tab. The policy is
    // tested as a bit: StrongFocus (11) contains TabFocus (1) and passes, ClickFocus (2) does not.
    // Once letter is set, the remaining widgets are skipped.
    for (QWidget* each : ui->findChildren<QWidget*>())
        if (!letter && each->isVisible() && each->focusPolicy() & Qt::TabFocus &&
            qobject_cast<LetterBubble*>(each->parentWidget()))
            letter = each;
    ASSERT_TRUE(letter && app->tabTo(letter)) << "Tab never reached a letter";
    EXPECT_TRUE(KeyboardFocus::shownOn(letter)) << "no outline on the letter";
    app->shot(QStringLiteral("mail-letter-focus"));
    QWidget* bar = ui->composeBar()->area();
    ASSERT_TRUE(app->tabTo(bar)) << "Tab never reached Send a track";
    // Starts from the compose bar, which tabTo has just focused, so this single Tab is the one
    // that must leave the conversation.
    QTest::keyClick(app->window().windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(app->settle([] { return true; }));
    EXPECT_FALSE(conversation()->isAncestorOf(QApplication::focusWidget())) << "Tab stays in the conversation";
    app->shot(QStringLiteral("mail-conversation-tab-out"));
    ASSERT_TRUE(app->tabTo(friendRow(name)->row()->area(), true)) << "Shift+Tab never reached the book";
    app->shot(QStringLiteral("mail-conversation-back-to-book"));

    // Selected again, the tab takes its space home; narrow, a row's conversation covers the book.
    click(button(GetParam().tab));
    // The conversation must close before the resize, so that the narrow part starts from the book
    // alone.
    ASSERT_TRUE(app->idle([&] { return !conversation(); }));
    ASSERT_TRUE(app->resize(QSize(560, 800)));
    ASSERT_TRUE(app->idle([&] { return book() && friendRow(name); }));
    app->shot(QStringLiteral("mail"));
    click(friendRow(name)->row()->area());
    // Unlike on the wide window, the book must no longer be shown here. Waiting for the flight to
    // end keeps the shot from catching the transition halfway.
    ASSERT_TRUE(app->idle([&] { return conversation() && !book() && !flying(); })) << "no conversation over the book";
    app->shot(QStringLiteral("mail-conversation"));
}

TEST_P(DemoMail, TheSearchFindsPeopleThenNobody)
{
    openMail(MockScenario::lived, 1280);
    // The unfiltered count is the yardstick: a filter has worked when some rows remain, but fewer
    // than this.
    const int all = rows();
    click(button(MailTexts::search(language)));
    ASSERT_TRUE(app->settle([&] { return field() != nullptr; }));
    // The name is read before typing, so its first two letters are known to belong to a friend in
    // this book.
    const QString name = friendRow()->correspondent().name;
    QTest::keyClicks(field()->field().editorWidget(), name.left(2));
    ASSERT_TRUE(app->idle([&] { return rows() > 0 && rows() < all; }));
    app->shot(QStringLiteral("mail-search"));

    // These letters are added to the two already typed: after "An" the field would hold "Anzzqx",
    // which is meant to match nobody.
    QTest::keyClicks(field()->field().editorWidget(), QStringLiteral("zzqx"));
    const auto nobody = [&] {
        // Comparing the title tells this state from the empty book of a newcomer, which uses the
        // same widget type.
        return findShown<EmptyState>(&app->window(), [&](const EmptyState& state) {
            return state.titleLabel()->text() == MailTexts::nobodyFound(language);
        });
    };
    ASSERT_TRUE(app->idle([&] { return nobody() && button(MailTexts::clearFilters(language)); }));
    app->shot(QStringLiteral("mail-search-nobody"));
}

// By keyboard alone: Search opens the field, the typed letters filter the book, and Tab goes from the field
// past its Clear button to the first friend found, never to the Search and Invite pieces under the field nor
// to the flying surface itself; Shift+Tab from the field goes back to the sidebar's edge.
TEST_P(DemoMail, TheOpenSearchIsWalkedByKeyFromTheFieldToAFriendFound)
{
    openMail(MockScenario::lived, 1280);
    const int all = rows();
    QWidget* search = button(MailTexts::search(language));
    ASSERT_TRUE(search && app->tabTo(search)) << "Tab never reached Search";
    QWindow* window = app->window().windowHandle();
    QTest::keyClick(window, Qt::Key_Return);
    // Waits for focus and not just for the field to appear, because the next keys are sent to the
    // window and land wherever the focus is.
    ASSERT_TRUE(app->settle([&] { return field() && field()->field().editorWidget()->hasFocus(); }))
        << "the field did not take the keyboard";
    // Together the two keys type "th", which has to match some but not all rows in the books of
    // both languages.
    QTest::keyClick(window, Qt::Key_T);
    QTest::keyClick(window, Qt::Key_H);
    ASSERT_TRUE(app->idle([&] { return rows() > 0 && rows() < all; })) << "the book was not filtered";
    app->shot(QStringLiteral("mail-search-typed"));
    expectReadable(&app->window(), "mail-search-typed");

    // Sends one Tab or Shift+Tab and returns the widget focused afterwards, so each check below
    // covers exactly one step. It uses EXPECT because a fatal assertion can't stand in a function
    // that returns a value.
    const auto press = [&](bool forward) {
        QTest::keyClick(window, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        EXPECT_TRUE(app->settle([] { return true; }));
        return QApplication::focusWidget();
    };
    EXPECT_EQ(press(true), &field()->suffix()) << "Tab from the field went past its Clear button";
    // Looked up after the filtering, so this is the first friend among those found.
    CorrespondentRow* first = friendRow();
    ASSERT_TRUE(first);
    EXPECT_EQ(press(true), first->row()->area()) << "Tab from Clear did not reach the first friend found";
    EXPECT_TRUE(KeyboardFocus::shownOn(first->row()->area())) << "no ring on the row";
    app->shot(QStringLiteral("mail-search-row-focus"));

    // Retraces the path one stop at a time: row, Clear button, field, then the sidebar's divider.
    EXPECT_EQ(press(false), &field()->suffix());
    EXPECT_EQ(press(false), field()->field().editorWidget()) << "Shift+Tab did not come back to the field";
    const ResizableSidebarShell* sidebar = findShown<ResizableSidebarShell>(&app->window());
    ASSERT_TRUE(sidebar);
    EXPECT_EQ(press(false), sidebar->divider()) << "Shift+Tab from the field did not reach the sidebar's edge";
    app->shot(QStringLiteral("mail-search-edge-focus"));
}

TEST_P(DemoMail, TheInvitePieceOpensTheInvitesSheetAndAnInviteIsCreated)
{
    openMail(MockScenario::lived, 1280);
    click(button(MailTexts::invite(language)));
    ASSERT_TRUE(app->settle([&] { return button(InvitesTexts::inviteAFriend(language)); }));
    app->shot(QStringLiteral("mail-invites"));
    click(button(InvitesTexts::inviteAFriend(language)));
    const auto dial = [&] { return findShown<InviteLimitDial>(&app->window()); };
    ASSERT_TRUE(app->settle([&] { return dial() && button(InvitesTexts::createAndShare(language)); }));
    app->shot(QStringLiteral("mail-invite-create"));
    click(button(InvitesTexts::createAndShare(language)));
    // Exactly one text must have been shared and the dial must be closed, so a second share or a
    // card left open fails the wait.
    ASSERT_TRUE(app->idle([&] { return app->shares().texts().size() == 1 && !dial(); }));
    app->shot(QStringLiteral("mail-invite-created"));
}

TEST_P(DemoMail, ANewcomersEmptyBookOffersBothInviteDoors)
{
    openMail(MockScenario::newcomer, 1280);
    const auto empty = [&] {
        return findShown<EmptyState>(&app->window(), [&](const EmptyState& state) {
            return state.titleLabel()->text() == MailTexts::emptyTitle(language);
        });
    };
    // A newcomer's loaded book still counts one row, which is why openMail's wait for rows() > 0
    // also ends in this scenario.
    ASSERT_TRUE(app->idle([&] { return empty() && rows() == 1; }));
    app->shot(QStringLiteral("mail-empty"));

    click(button(MailTexts::inviteFriend(language)));
    const auto dial = [&] { return findShown<InviteLimitDial>(&app->window()); };
    ASSERT_TRUE(app->settle([&] { return dial() != nullptr; })) << "no create card";
    app->shot(QStringLiteral("mail-empty-invite"));
    // The barrier above the sheets takes each away.
    const auto sheet = [&] { return findShown<AppSheetFrame>(&app->window()); };
    // Clicks near the top centre, at (640, 40) on this 1280-wide window, once for each sheet still
    // shown. The limit of three ends the loop even if a sheet stays open; the wait after it then
    // fails the test.
    for (int taps = 0; sheet() && taps < 3; ++taps) {
        QTest::mouseClick(app->window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(app->window().width() / 2, 40));
        ASSERT_TRUE(app->settle([&] { return !dial(); }));
    }
    // The second door is in the book, so the sheets must be gone and the empty state back before
    // it is clicked.
    ASSERT_TRUE(app->settle([&] { return !sheet() && empty(); }));

    click(button(MailTexts::haveInvitation(language)));
    ASSERT_TRUE(app->settle([&] { return findShown<InviteAcceptCard>(&app->window()) != nullptr; }))
        << "no accept card";
    app->shot(QStringLiteral("mail-empty-accept"));
}

// Each language is seen in both light and dark, and compact density once. With five tests and four
// looks this makes 20 cases, so another look adds five application starts.
INSTANTIATE_TEST_SUITE_P(Looks, DemoMail,
                         ::testing::Values(mailLook(AppLocale::en, ThemeMode::light, AppDensity::comfortable),
                                           mailLook(AppLocale::ru, ThemeMode::dark, AppDensity::comfortable),
                                           mailLook(AppLocale::en, ThemeMode::dark, AppDensity::compact),
                                           mailLook(AppLocale::ru, ThemeMode::light, AppDensity::comfortable)),
                         [](const ::testing::TestParamInfo<MailLook>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique. Language, theme and density together
                             // differ for all four looks; a new look must differ in at least one
                             // of them.
                             return (toName(info.param.settings.language) + QLatin1Char('_') +
                                     toName(info.param.settings.theme) + QLatin1Char('_') +
                                     toName(info.param.settings.density))
                                 .toStdString();
                         });

} // namespace
} // namespace qb::demo
