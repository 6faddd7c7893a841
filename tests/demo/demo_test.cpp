// The application as a user starts it, in the mock environment: each case drives its real window and
// saves screenshots of what it shows.
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/search/sort_chip.h"
#include "demo/demo_app.h"
#include "demo/demo_readable.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tooltip_bubble.h"
#include "desktop_kit/toast_view.h"
#include "features/auth/screens/auth_email_form.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/screens/auth_social_button.h"
#include "features/auth/screens/auth_terms_line.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/library/screens/library_search_header.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/screens/shell_ui.h"
#include "toolkit/scroll/scroll_view.h"

#include <QCursor>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

// The signed-in shell, laid out for the window's width.
bool shellShown(const QWidget& window, bool wide)
{
    // Both conditions count: a shell still being built is not shown yet, and `wide` false asks for
    // the narrow layout, not for the lack of a shell. Without a shell on screen the result is
    // false for either value, so a wait on it simply goes on.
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
    // The default settings must give a signed-in account and English, since the case waits for the
    // shell at once and looks up its controls as "Minimize" and "Mail".
    DemoApp app(DemoSettings{});
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    ASSERT_TRUE(app.idle([&] { return shellShown(app.window(), true); }));
    app.shot(QStringLiteral("shell"));
    // Reached by Tab: the library's search field in the kit's outline, a caption button's ring inside the
    // window.
    const auto search = [&] { return findShown<AdvancedSearchBar>(&app.window()); };
    // The bar is tested before its editor is asked for, so a missing search bar fails the
    // assertion instead of being dereferenced. Tab is aimed at the inner editor, not at the bar
    // around it.
    ASSERT_TRUE(search() && app.tabTo(search()->freeTextField()->editor()));
    ASSERT_TRUE(app.settle([] { return true; }));
    app.shot(QStringLiteral("library-search-focus"));
    QWidget* minimize = findControl(&app.window(), QAccessible::Button, QStringLiteral("Minimize"));
    ASSERT_TRUE(minimize && app.tabTo(minimize));
    app.shot(QStringLiteral("shell-caption-focus"));

    ASSERT_TRUE(app.resize(QSize(500, 700)));
    ASSERT_TRUE(app.idle([&] { return shellShown(app.window(), false); }));
    app.shot(QStringLiteral("shell"));

    // Looked up anew at each use instead of kept as a pointer: a click replaces the cells, and a
    // pointer from before it would not be the cell that is now selected.
    const auto mail = [&] { return findControl(&app.window(), QAccessible::Button, QStringLiteral("Mail")); };
    ASSERT_TRUE(mail());
    // The tab bar's entries show the ring, as every stop does.
    ASSERT_TRUE(app.tabTo(mail()));
    app.shot(QStringLiteral("shell-tab-focus"));
    click(mail());
    // The bar makes its cells anew for the selection.
    ASSERT_TRUE(app.idle([&] { return selectedTab(app.window()) == 1 && mail() && isSelected(mail()); }));
    app.shot(QStringLiteral("shell-mail"));
    EXPECT_TRUE(app.urls().opened().isEmpty());
}

// The tooltip on screen that reads `text`, or none.
KitTooltipBubble* tooltip(const QWidget& window, const QString& text)
{
    // The whole text has to match, so a bubble still up from the entry visited before does not
    // pass for the one awaited.
    return findShown<KitTooltipBubble>(&window,
                                       [&](const KitTooltipBubble& bubble) { return bubble.text()->text() == text; });
}

struct SidebarTexts {
    DemoSettings settings;
    QStringList entries;
};

// GoogleTest finds this overload through the parameter's namespace and prints a readable look, the
// language and the theme with a space between, in place of the object's bytes.
void PrintTo(const SidebarTexts& texts, std::ostream* out)
{
    *out << (toName(texts.settings.language) + QLatin1Char(' ') + toName(texts.settings.theme)).toStdString();
}

class DemoSidebarTooltips : public ::testing::TestWithParam<SidebarTexts> {};

// The entries in order, ending with Mail, which the case then opens.
TEST_P(DemoSidebarTooltips, ThePointerRestsOnEachEntryThenMailOpens)
{
    const SidebarTexts& texts = GetParam();
    DemoApp app(texts.settings);
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    ASSERT_TRUE(app.idle([&] { return shellShown(app.window(), true); }));
    // Declared outside the loop because the click below uses the entry visited last. An `entries`
    // list must therefore not be empty and must end with Mail, or the wait for tab 1 cannot be
    // met.
    QWidget* entry = nullptr;
    for (const QString& name : texts.entries) {
        entry = findControl(&app.window(), QAccessible::Button, name);
        ASSERT_TRUE(entry) << "no sidebar entry " << name.toStdString();
        rest(entry);
        ASSERT_TRUE(app.settle([&] { return tooltip(app.window(), name) && entry->underMouse(); }))
            << "no tooltip over " << name.toStdString();
    }
    app.shot(QStringLiteral("sidebar-tooltip"));

    click(entry);
    // The pointer found before the click is read again here, unlike the bottom bar's cells: the
    // case counts on the sidebar keeping its entries when the selection changes.
    ASSERT_TRUE(app.idle([&] { return selectedTab(app.window()) == 1 && isSelected(entry); }));
    app.shot(QStringLiteral("sidebar-mail"));
}

INSTANTIATE_TEST_SUITE_P(
    EnglishLightRussianDark, DemoSidebarTooltips,
    ::testing::Values(SidebarTexts{.settings = {.language = AppLocale::en, .theme = ThemeMode::light},
                                   .entries = {QStringLiteral("Send"), QStringLiteral("Library"),
                                               QStringLiteral("Profile"), QStringLiteral("Mail")}},
                      SidebarTexts{.settings = {.language = AppLocale::ru, .theme = ThemeMode::dark},
                                   .entries = {QStringLiteral("Отправить"), QStringLiteral("Библиотека"),
                                               QStringLiteral("Профиль"), QStringLiteral("Почта")}}),
    [](const ::testing::TestParamInfo<SidebarTexts>& info) {
        // GoogleTest takes only letters, digits and underscores in the name of a parameterised
        // case, hence the underscore here and the space in `PrintTo`. The names must also differ
        // within the suite, which language and theme together ensure for the two looks.
        return (toName(info.param.settings.language) + QLatin1Char('_') + toName(info.param.settings.theme))
            .toStdString();
    });

// The pointer is placed before `start`, and up to the click nothing here moves it again. The hover
// and the tooltip must thus come from the window appearing under a resting pointer; placing it
// after the start would test an ordinary entry by movement instead.
TEST(DemoSidebarAtStart, ThePointerAlreadyOnTheSidebarWhenTheWindowAppears)
{
    DemoApp app(DemoSettings{});
    // Where the sidebar's Library entry comes to lie in a window filling the screen.
    QCursor::setPos(QPoint(60, 96));
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    ASSERT_TRUE(app.idle([&] { return shellShown(app.window(), true); }));
    QWidget* library = findControl(&app.window(), QAccessible::Button, QStringLiteral("Library"));
    ASSERT_TRUE(library);
    // Guards the hard-coded point: it is in screen coordinates, so the entry has to cover (60, 96)
    // of the screen. When the layout shifts, the case stops here and prints the entry's top left
    // corner on the screen, from which a new point can be chosen, instead of failing later for
    // want of a tooltip.
    ASSERT_TRUE(library->underMouse()) << "the pointer is not on the entry; it lies at "
                                       << library->mapToGlobal(QPoint(0, 0)).x() << ","
                                       << library->mapToGlobal(QPoint(0, 0)).y();
    ASSERT_TRUE(app.settle([&] { return tooltip(app.window(), QStringLiteral("Library")); }));
    app.shot(QStringLiteral("sidebar-start"));

    QWidget* mail = findControl(&app.window(), QAccessible::Button, QStringLiteral("Mail"));
    ASSERT_TRUE(mail);
    click(mail);
    ASSERT_TRUE(app.idle([&] { return selectedTab(app.window()) == 1; }));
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
    // The dialog is known by its title alone: the lookup gives null before it opens and again once
    // it is gone, which is how the later wait sees it close.
    const auto dialog = [&] {
        return findShown<KitText>(&app.window(), [&](const KitText& text) { return text.text() == texts.title; });
    };
    ASSERT_TRUE(app.idle([&] { return shellShown(app.window(), true) && dialog(); }))
        << "no dialog \"" << texts.title.toStdString() << "\" over the shell";
    app.shot(QStringLiteral("invite-dialog"));

    QWidget* accept = findControl(&app.window(), QAccessible::Button, texts.accept);
    ASSERT_TRUE(accept);
    // The toast stays until shot, however long the mail tab takes to come to rest.
    const auto toastHeld = app.holdWaits(KitToast::standardDuration);
    // The hold above has to be in place before this click, because accepting is what brings up the
    // toast and starts its countdown.
    click(accept);
    const auto toast = [&] {
        return findShown<ToastView>(&app.window(),
                                    [&](const ToastView& view) { return view.accessibleText() == texts.toast; });
    };
    // Settled, not idle: the toast's countdown is held.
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

struct SignInTexts {
    DemoSettings settings;
    QString emailDoor;
    QString signUp;
    QString password;
    QString createAccount;
    QString enterEmail;
    QString enterPassword;
    // The register form with its errors is saved in two of the four looks.
    bool shootErrors;
};

void PrintTo(const SignInTexts& texts, std::ostream* out)
{
    *out << (toName(texts.settings.language) + QLatin1Char(' ') + toName(texts.settings.theme)).toStdString();
}

SignInTexts signInTexts(AppLocale language, ThemeMode theme, bool shootErrors)
{
    // Any language but Russian gets the English words, so a third one needs its own branch here
    // before it is added to the suite.
    const bool ru = language == AppLocale::ru;
    return {.settings = {.signedIn = false, .language = language, .theme = theme, .density = AppDensity::comfortable},
            .emailDoor = ru ? QStringLiteral("Продолжить с email") : QStringLiteral("Continue with email"),
            .signUp = ru ? QStringLiteral("Регистрация") : QStringLiteral("Sign up"),
            .password = ru ? QStringLiteral("Пароль") : QStringLiteral("Password"),
            .createAccount = ru ? QStringLiteral("Создать аккаунт") : QStringLiteral("Create Account"),
            .enterEmail = ru ? QStringLiteral("Введи email") : QStringLiteral("Please enter your email"),
            .enterPassword = ru ? QStringLiteral("Введи пароль") : QStringLiteral("Please enter your password"),
            .shootErrors = shootErrors};
}

// The header's chips each have the room they ask for, and the strip draws no scroll bar over them.
void expectChipsWhole(const LibrarySearchHeader& header)
{
    QList<const QWidget*> chips{header.dateChip(), header.archiveChip()};
    for (const QuickFilterChip* chip : header.filterChips())
        chips.append(chip);
    // A chip laid out narrower than its size hint has been squeezed and may cut its words: with a
    // hint of 90, a width of 90 passes and 89 fails.
    for (const QWidget* chip : chips)
        EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->metaObject()->className() << " squeezed";
    // The scroll bar is told by its height, not its type: a visible direct child of the strip
    // under 12 pixels tall counts as one. A bar of 8 fails the check, a chip of 32 passes, and a
    // hidden child passes at any height. Chips must stay at least 12 tall for this to hold.
    for (const QWidget* child : header.chipStrip()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(child->isVisible() && child->height() < 12) << "a scroll bar over the chips";
}

class DemoSignIn : public ::testing::TestWithParam<SignInTexts> {};

TEST_P(DemoSignIn, SignedOutTheAppOpensOnSignInAndAnAccountMadeThereLeadsToTheShell)
{
    const SignInTexts& texts = GetParam();
    DemoApp app(texts.settings);
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    ASSERT_TRUE(app.idle([&] { return findShown<AuthScreen>(&app.window()); })) << "no sign-in page";
    app.shot(QStringLiteral("signin"));
    expectReadable(&app.window(), "sign-in");
    // A provider's door, reached from the keyboard, draws its ring over its fill.
    QWidget* door = findShown<AuthSocialButton>(&app.window());
    ASSERT_TRUE(door);
    ASSERT_TRUE(app.tabTo(door)) << "Tab never reached a provider's door";
    EXPECT_TRUE(KeyboardFocus::shownOn(door)) << "no ring on the door";
    app.shot(QStringLiteral("signin-door-focus"));
    // On to the terms line: its first link is ringed around its own words.
    AuthTermsLine* terms = findShown<AuthTermsLine>(&app.window());
    ASSERT_TRUE(terms);
    ASSERT_TRUE(app.tabTo(terms)) << "Tab never reached the terms line";
    EXPECT_EQ(terms->focusedLink(), 0);
    EXPECT_TRUE(KeyboardFocus::shownOn(terms)) << "no ring on Terms of Service";
    EXPECT_FALSE(terms->outlineBoxes().isEmpty());
    app.shot(QStringLiteral("signin-terms-focus"));

    QWidget* emailDoor = findControl(&app.window(), QAccessible::Button, texts.emailDoor);
    ASSERT_TRUE(emailDoor);
    click(emailDoor);
    const auto form = [&] { return findShown<AuthEmailForm>(&app.window()); };
    ASSERT_TRUE(app.idle([&] { return form() && findControl(&app.window(), QAccessible::Button, texts.signUp); }));
    click(findControl(&app.window(), QAccessible::Button, texts.signUp));
    // This button belongs to the register form, so its appearance also tells that the click on
    // `signUp` has taken effect. The lambda serves again for the second submit, once the fields
    // are filled.
    const auto submit = [&] { return findControl(&app.window(), QAccessible::Button, texts.createAccount); };
    ASSERT_TRUE(app.idle([&] { return submit(); })) << "no \"" << texts.createAccount.toStdString() << "\"";
    click(submit());
    // The form was sent empty. Both messages must stand at the same time, so a form that stops at
    // its first empty field does not pass, and they are compared in the run's language.
    ASSERT_TRUE(app.idle([&] {
        return form()->emailError() == texts.enterEmail && form()->passwordError() == texts.enterPassword;
    })) << "no errors under both fields";
    if (texts.shootErrors)
        app.shot(QStringLiteral("signin-register-errors"));
    // Each error is read with its field, as the field's description.
    expectReadable(&app.window(), "sign-up with errors");
    // This field is named "Email" in both languages, so the name is fixed here, while the password
    // field's name comes from `texts`.
    QWidget* emailField = findControl(&app.window(), QAccessible::EditableText, QStringLiteral("Email"));
    ASSERT_TRUE(emailField);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(emailField)->text(QAccessible::Description), texts.enterEmail);

    // In Qt a widget has the focus only while its window is active, so without this the `hasFocus`
    // wait below could not be met for either field.
    ASSERT_TRUE(app.activate()) << "the window is not active";
    for (const auto& [name, text] : {std::pair{QStringLiteral("Email"), QStringLiteral("demo@quillbay.test")},
                                     std::pair{texts.password, QStringLiteral("secret-7")}}) {
        QWidget* field = findControl(&app.window(), QAccessible::EditableText, name);
        ASSERT_TRUE(field) << "no field " << name.toStdString();
        click(field);
        // The click's effect is awaited before any key is sent, so a field that cannot be focused
        // fails with its own message and not as a rejected form later.
        ASSERT_TRUE(app.settle([&] { return field->hasFocus(); })) << "the field took no focus";
        typeText(field, text);
    }
    click(submit());
    ASSERT_TRUE(app.idle([&] { return shellShown(app.window(), true); })) << "no shell after the account was made";
    EXPECT_TRUE(app.urls().opened().isEmpty());

    // The library the sign-in lands on, then narrowed: its chips keep their room and show no scroll bar.
    for (const QSize size : {QSize(1280, 800), QSize(500, 700)}) {
        ASSERT_TRUE(app.resize(size));
        // The 1000 only tells the two sizes of this loop apart, 1280 as wide and 500 as narrow; it
        // need not match the width at which the shell changes its layout.
        ASSERT_TRUE(app.idle([&] { return shellShown(app.window(), size.width() > 1000); }));
        const LibrarySearchHeader* header = findShown<LibrarySearchHeader>(&app.window());
        ASSERT_TRUE(header);
        expectChipsWhole(*header);
        app.shot(QStringLiteral("library-signed-in"));
    }
}

// All four looks run, for the page is checked for readability in each. Only English light and
// Russian dark pass true and save the form with its errors.
INSTANTIATE_TEST_SUITE_P(EachLanguageAndTheme, DemoSignIn,
                         ::testing::Values(signInTexts(AppLocale::en, ThemeMode::light, true),
                                           signInTexts(AppLocale::en, ThemeMode::dark, false),
                                           signInTexts(AppLocale::ru, ThemeMode::light, false),
                                           signInTexts(AppLocale::ru, ThemeMode::dark, true)),
                         [](const ::testing::TestParamInfo<SignInTexts>& info) {
                             return (toName(info.param.settings.language) + QLatin1Char('_') +
                                     toName(info.param.settings.theme))
                                 .toStdString();
                         });

} // namespace
} // namespace qb::demo
