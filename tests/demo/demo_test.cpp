// The application as a user starts it, in the mock environment: each case drives its real window and
// saves screenshots of what it shows.
#include "demo/demo_app.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/toast_view.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/shell/shell_screen.h"
#include "features/shell/shell_ui.h"

#include <gtest/gtest.h>

namespace qb::demo {
namespace {

// The signed-in shell, laid out for the window's width.
bool shellShown(const QWidget& window, bool wide)
{
    return findShown<ShellUI>(&window, [&](const ShellUI& ui) { return ui.isBuilt() && ui.isWide() == wide; });
}

// The index of the tab the shell shows, -1 without a shell.
int selectedTab(const QWidget& window)
{
    const ShellScreen* shell = findShown<ShellScreen>(&window);
    return shell ? shell->bottomBar().value() : -1;
}

TEST(DemoShell, LivedSignedInAtBothWidthsThenTheBarSelectsMail)
{
    DemoApp app(DemoSettings{});
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    ASSERT_TRUE(app.idle([&] { return shellShown(app.window(), true); }));
    app.shot(QStringLiteral("shell"));

    ASSERT_TRUE(app.resize(QSize(500, 700)));
    ASSERT_TRUE(app.idle([&] { return shellShown(app.window(), false); }));
    app.shot(QStringLiteral("shell"));

    const auto mail = [&] { return findControl(&app.window(), QAccessible::Button, QStringLiteral("Mail")); };
    ASSERT_TRUE(mail());
    click(mail());
    // The bar makes its cells anew for the selection.
    ASSERT_TRUE(app.idle([&] { return selectedTab(app.window()) == 1 && mail() && isSelected(mail()); }));
    app.shot(QStringLiteral("shell-mail"));
    EXPECT_TRUE(app.urls().opened().isEmpty());
}

struct InviteTexts {
    DemoSettings settings;
    QString title;
    QString accept;
    QString toast;
};

void PrintTo(const InviteTexts& texts, std::ostream* out)
{
    *out << (toName(texts.settings.language) + QLatin1Char(' ') + toName(texts.settings.theme)).toStdString();
}

class DemoInviteLink : public ::testing::TestWithParam<InviteTexts> {};

TEST_P(DemoInviteLink, LaunchLinkIsConfirmedThenAcceptedIntoMail)
{
    const InviteTexts& texts = GetParam();
    DemoApp app(texts.settings, {QStringLiteral("quillbay://i/mock-invite-1")});
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    const auto dialog = [&] {
        return findShown<KitText>(&app.window(), [&](const KitText& text) { return text.text() == texts.title; });
    };
    ASSERT_TRUE(app.idle([&] { return shellShown(app.window(), true) && dialog(); }))
        << "no dialog \"" << texts.title.toStdString() << "\" over the shell";
    app.shot(QStringLiteral("invite-dialog"));

    QWidget* accept = findControl(&app.window(), QAccessible::Button, texts.accept);
    ASSERT_TRUE(accept);
    click(accept);
    const auto toast = [&] {
        return findShown<ToastView>(&app.window(),
                                    [&](const ToastView& view) { return view.accessibleText() == texts.toast; });
    };
    // Settled, not idle: the toast counts its time down.
    ASSERT_TRUE(app.settle([&] { return !dialog() && selectedTab(app.window()) == 1 && toast(); }))
        << "no toast \"" << texts.toast.toStdString() << "\" over the mail tab";
    app.shot(QStringLiteral("invite-accepted"));
    EXPECT_TRUE(app.urls().opened().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    EnglishLightRussianDark, DemoInviteLink,
    ::testing::Values(InviteTexts{.settings = {.language = AppLocale::en, .theme = ThemeMode::light},
                                  .title = QStringLiteral("Accept the invite?"),
                                  .accept = QStringLiteral("Accept"),
                                  .toast = QStringLiteral("Invite accepted")},
                      InviteTexts{.settings = {.language = AppLocale::ru, .theme = ThemeMode::dark},
                                  .title = QStringLiteral("Принять приглашение?"),
                                  .accept = QStringLiteral("Принять"),
                                  .toast = QStringLiteral("Приглашение принято")}),
    [](const ::testing::TestParamInfo<InviteTexts>& info) {
        return (toName(info.param.settings.language) + QLatin1Char('_') + toName(info.param.settings.theme))
            .toStdString();
    });

} // namespace
} // namespace qb::demo
