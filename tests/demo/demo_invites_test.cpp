// The invites sheets in the running application, opened from the shell's mail space.
#include "core/data/models/enum_names.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/tappable_area.h"
#include "demo/demo_app.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/toast_view.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/invites/invites_texts.h"
#include "features/invites/screens/invite_limit_dial.h"
#include "features/invites/screens/invite_link_card.h"
#include "features/invites/screens/invite_links_card.h"
#include "features/invites/screens/open_invites_sheet.h"
#include "features/shell/screens/shell_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

// Walks one long route through the invites sheets, once per case, in the application that the
// fixture builds from the case's settings. Each leg opens the sheet through openFromMail, acts by
// clicks and keys, and waits on a condition before the next step. The legs build on each other:
// two createAndShare calls leave the two invites that the list leg counts, so their order matters.
// The helpers look widgets up at the moment of the call, and null means that the widget is not
// showing.
struct InvitesCase {
    DemoSettings settings;
    // Has to name the same language as settings.language, which is of another type: the settings
    // decide what the application shows, this one which texts the test looks for.
    Language language;
    QString mail;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// InvitesCase; without it a failure would print the case as raw bytes.
void PrintTo(const InvitesCase& c, std::ostream* out)
{
    *out << (toName(c.settings.language) + QLatin1Char(' ') + toName(c.settings.theme)).toStdString();
}

class DemoInvites : public ::testing::TestWithParam<InvitesCase> {
protected:
    QWidget* button(const QString& name) const { return findControl(&app->window(), QAccessible::Button, name); }
    InviteLimitDial* dial() const { return findShown<InviteLimitDial>(&app->window()); }
    // Opens the sheet from the mail space of the shell, as its invite button will.
    void openFromMail()
    {
        ShellScreen* shell = findShown<ShellScreen>(&app->window());
        ASSERT_TRUE(shell);
        openInvitesSheet(shell, std::nullopt, {});
        ASSERT_TRUE(app->settle([&] { return button(InvitesTexts::inviteAFriend(language)); }));
    }
    // Creates an invite with the create card as it stands and waits for the share.
    void createAndShare(qsizetype shared)
    {
        click(button(InvitesTexts::createAndShare(language)));
        // The count is the running total and not the number of new shares: 1 after the first
        // invite, 2 after the second. Waiting for the dial to go as well keeps the next
        // openFromMail from meeting the old create card.
        ASSERT_TRUE(app->idle([&] { return app->shares().texts().size() == shared && !dial(); }));
    }

    Language language = GetParam().language;
    std::unique_ptr<DemoApp> app = std::make_unique<DemoApp>(GetParam().settings);
};

TEST_P(DemoInvites, CreateTwoInvitesOpenOneThenAcceptALinkFromTheClipboard)
{
    ASSERT_TRUE(app->start(QSize(1280, 800)));
    ASSERT_TRUE(app->idle([&] { return findShown<ShellScreen>(&app->window()) && button(GetParam().mail); }));
    click(button(GetParam().mail));
    ASSERT_TRUE(app->idle([&] { return findShown<ShellScreen>(&app->window())->bottomBar().value() == 1; }));

    // Five people, typed into the number field.
    openFromMail();
    click(button(InvitesTexts::inviteAFriend(language)));
    ASSERT_TRUE(app->settle([&] { return dial() && dial()->value() == 1; }));
    app->shot(QStringLiteral("invites-create"));
    click(dial());
    ASSERT_TRUE(app->settle([&] { return dial()->isEditing(); }));
    app->shot(QStringLiteral("invites-limit-field"));
    // The inner editor is the widget that takes the keys. Typing 5 over the starting 1 has to give
    // 5 and not 15 or 51, so the first digit must replace the field's text.
    QTest::keyClicks(dial()->editor()->editor(), QStringLiteral("5"));
    QTest::keyClick(dial()->editor()->editor(), Qt::Key_Return);
    ASSERT_TRUE(app->settle([&] { return !dial()->isEditing() && dial()->value() == 5; }));
    // From the keyboard: on to Create and back with Shift+Tab, the outline, and the arrow keys turning the wheel.
    ASSERT_TRUE(app->tabTo(button(InvitesTexts::createAndShare(language)))) << "Tab never reached Create";
    ASSERT_TRUE(app->tabTo(dial(), true)) << "Shift+Tab never reached the dial";
    EXPECT_TRUE(KeyboardFocus::shownOn(dial())) << "no outline on the dial";
    // One press of Right is one step, from 5 to 6, and 6 is the limit this invite is created with.
    QTest::keyClick(dial(), Qt::Key_Right);
    ASSERT_TRUE(app->settle([&] { return dial()->value() == 6; }));
    app->shot(QStringLiteral("invites-limit-keyboard"));
    createAndShare(1);

    // No limit: the item left of the middle.
    openFromMail();
    app->shot(QStringLiteral("invites-home"));
    click(button(InvitesTexts::inviteAFriend(language)));
    ASSERT_TRUE(app->settle([&] { return dial(); }));
    // The point lies one item left of the centre: in a dial 300 wide with items 60 apart, x is 150
    // - 60 = 90. A click on a neighbour chooses it, so no dragging is needed.
    QTest::mouseClick(dial(), Qt::LeftButton, {},
                      QPoint(dial()->width() / 2 - InviteLimitDial::itemExtent, dial()->height() / 2));
    // An empty optional means no limit, so it can't be confused with a number such as 0.
    ASSERT_TRUE(app->settle([&] { return dial()->value() == std::nullopt; }));
    app->shot(QStringLiteral("invites-create-no-limit"));
    createAndShare(2);

    // The list, one invite and its revoke dialog, cancelled.
    openFromMail();
    click(button(InvitesTexts::counted(InvitesTexts::invites(language), 2)));
    const auto list = [&] { return findShown<InviteLinksCard>(&app->window()); };
    ASSERT_TRUE(app->settle([&] { return list() && list()->tiles().size() == 2; }));
    app->shot(QStringLiteral("invites-list"));
    click(list()->tiles().first());
    ASSERT_TRUE(app->settle([&] { return button(InvitesTexts::revoke(language)); }));
    app->shot(QStringLiteral("invites-link"));
    click(button(InvitesTexts::revoke(language)));
    ASSERT_TRUE(app->settle([&] { return button(InvitesTexts::cancel(language)); }));
    app->shot(QStringLiteral("invites-revoke"));
    click(button(InvitesTexts::cancel(language)));
    ASSERT_TRUE(app->settle([&] { return !button(InvitesTexts::cancel(language)); }));
    // Back from the invite and the list, then the barrier takes the home card away.
    const auto card = [&] { return findShown<InviteLinkCard>(&app->window()); };
    click(card()->header()->back());
    ASSERT_TRUE(app->settle([&] { return !card() && list(); }));
    click(list()->header()->back());
    ASSERT_TRUE(app->settle([&] { return !list(); }));
    // Sent to the window and not to a widget, so Qt delivers it to whatever lies on top there. The
    // point, about (640, 40) in a window 1280 wide, has to fall outside the card, or the barrier
    // is not hit.
    QTest::mouseClick(app->window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(app->window().width() / 2, 40));
    ASSERT_TRUE(app->settle([&] { return !button(InvitesTexts::inviteAFriend(language)); }));

    // A link someone sent, pasted.
    QGuiApplication::clipboard()->setText(QStringLiteral("quillbay://i/mock-invite-1"));
    openFromMail();
    click(button(InvitesTexts::iWasInvited(language)));
    ASSERT_TRUE(app->settle([&] { return button(InvitesTexts::pasteFromClipboard(language)); }));
    // The toast stays until seen, however long the sheet takes to go.
    const auto toastHeld = app->holdWaits(KitToast::standardDuration);
    // The hold has to be in place before this click, which brings the toast.
    click(button(InvitesTexts::pasteFromClipboard(language)));
    // Matched by its text, so a toast left from an earlier step or one with other news does not
    // count as accepted.
    const auto toast = [&] {
        return findShown<ToastView>(&app->window(), [&](const ToastView& view) {
            return view.accessibleText() == InvitesTexts::accepted(language);
        });
    };
    ASSERT_TRUE(app->settle([&] { return toast() && !button(InvitesTexts::inviteAFriend(language)); }));
    // The clipboard outlives this case, so the link is taken off it before the next one starts.
    QGuiApplication::clipboard()->clear();
}

INSTANTIATE_TEST_SUITE_P(EnglishLightRussianDark, DemoInvites,
                         ::testing::Values(InvitesCase{.settings = {.language = AppLocale::en,
                                                                    .theme = ThemeMode::light,
                                                                    .density = AppDensity::comfortable},
                                                       .language = Language::en,
                                                       .mail = QStringLiteral("Mail")},
                                           InvitesCase{.settings = {.language = AppLocale::ru,
                                                                    .theme = ThemeMode::dark,
                                                                    .density = AppDensity::comfortable},
                                                       .language = Language::ru,
                                                       .mail = QStringLiteral("Почта")}),
                         [](const ::testing::TestParamInfo<InvitesCase>& info) {
                             // A test name may hold only letters, digits and underscores, hence
                             // the underscore where PrintTo writes a space.
                             return (toName(info.param.settings.language) + QLatin1Char('_') +
                                     toName(info.param.settings.theme))
                                 .toStdString();
                         });

} // namespace
} // namespace qb::demo
