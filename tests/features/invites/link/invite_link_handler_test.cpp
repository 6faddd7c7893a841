// The invite links the application is opened with, taken into the signed-in shell's scopes.
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/links/link_intake.h"
#include "core/app/theme/theme_scope.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_dialog_frame.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/invites/link/invite_link_handler.h"
#include "features/invites/scope/invites_scope.h"
#include "features/mail/mail_stack.h"
#include "features/mail/scope/mail_scope.h"
#include "support/await_task.h"
#include "support/signal_counter.h"
#include "support/ui/shown_toasts.h"
#include "support/ui/test_host.h"
#include "toolkit/overlay_host.h"

#include <QAccessible>
#include <QMouseEvent>

namespace qb {
namespace {

using namespace std::chrono_literals;

const QString kAccept = QStringLiteral("/api/invites/v1/accept");

// The shell's scopes as it nests them, over the lived world: the container with its link intake, the
// frame's overlay and toaster, the tab selection on the library tab, and the mail and invites scopes on
// the shell's content, both loaded.
class InviteLinkHandlerTest : public MailStack {
protected:
    InviteLinkHandlerTest()
    {
        dependencies->links.set(links);
        new DependencyInherited(&host, dependencies);
        host.install<BottomBarScope>(&bar);
        shell = host.place(new QWidget);
        new MailScope(shell, sharedApi());
        new InvitesScope(shell, sharedApi());
        // Nothing here looks at frames; painting each animation frame only costs time.
        host.setUpdatesEnabled(false);
        waitUntil([this] {
            return MailScope::stateOf(shell).stateType == StateType::success &&
                   InvitesScope::stateOf(shell).stateType == StateType::success;
        });
        friendsBefore = MailScope::stateOf(shell).friends.size();
    }
    ~InviteLinkHandlerTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The stack's time drives the animations and the host's is the sleeper: both move together.
    void advance(std::chrono::milliseconds by)
    {
        time.advance(by);
        host.time().advance(by);
    }
    void offer(const QString& token) { links->offer(QUrl(QStringLiteral("quillbay://i/") + token)); }
    void speak(QLocale::Language language)
    {
        host.localizations().setLocalizations(lookupAppLocalizations(QLocale(language)));
    }
    // The dialog open now (one closing is on its way out), or none.
    KitDialogFrame* dialog() const
    {
        KitDialogFrame* open = nullptr;
        for (KitDialogFrame* frame : host.overlays().findChildren<KitDialogFrame*>()) {
            if (!frame->isClosing()) {
                EXPECT_EQ(open, nullptr) << "one dialog at a time";
                open = frame;
            }
        }
        return open;
    }
    QStringList dialogTexts() const
    {
        QStringList texts;
        for (const KitText* text : dialog()->findChildren<KitText*>())
            texts.append(text->text());
        return texts;
    }
    // Pressed as assistive technology presses it: its default action.
    void press(const char* button)
    {
        KitButton* found = dialog()->findChild<KitButton*>(QString::fromLatin1(button));
        QAccessible::queryAccessibleInterface(found)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        advance(200ms);
    }
    void pressBarrier()
    {
        QMouseEvent pressed(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(dialog(), &pressed);
        advance(200ms);
    }
    QStringList toasts() const { return shownToasts(&host); }
    static QString plain(const QString& text) { return plainToast(text); }
    static QString destructive(const QString& text) { return destructiveToast(text); }
    // The tokens of the accepts the back end was sent, in order.
    QStringList accepted() const
    {
        QStringList tokens;
        for (const HttpRequest& sent : received()) {
            if (sent.method == "POST" && sent.url.path() == kAccept)
                tokens.append(
                    QString::fromStdString(JsonValue::parse(sent.body.toStdString())["token"].get<std::string>()));
        }
        return tokens;
    }
    // The refresh the acceptance started has brought the new friend.
    void waitForTheNewFriend()
    {
        waitUntil([this] { return MailScope::stateOf(shell).friends.size() == friendsBefore + 1; });
    }

    TestHost host;
    std::shared_ptr<LinkIntake> links = std::make_shared<LinkIntake>();
    std::shared_ptr<Dependencies> dependencies = std::make_shared<Dependencies>();
    BottomBarStateController bar{0};
    QWidget* shell = nullptr;
    qsizetype friendsBefore = 0;
};

struct Spoken {
    QLocale::Language language;
    QString title;
    QString message;
    QString accept;
    QString notNow;
    QString toast;

    friend void PrintTo(const Spoken& spoken, std::ostream* out) { *out << spoken.title.toStdString(); }
};

class AcceptedLink : public InviteLinkHandlerTest, public ::testing::WithParamInterface<Spoken> {};

TEST_P(AcceptedLink, ALinkPendingBeforeTheHandlerIsAskedAboutAfterTheFirstFrameAndOpensTheMailTab)
{
    const Spoken& spoken = GetParam();
    speak(spoken.language);
    offer("mock-invite-1");
    const int booksBefore = sentTo("GET", kBook);
    new InviteLinkHandler(shell);
    EXPECT_EQ(dialog(), nullptr);
    advance(0ms);

    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(links->pending().value(), std::nullopt);
    EXPECT_EQ(dialogTexts(), QStringList({spoken.title, spoken.message, spoken.accept, spoken.notNow}));
    // Both buttons are announced as buttons named by their labels.
    for (const auto& [name, label] : {std::pair{"confirm", spoken.accept}, std::pair{"cancel", spoken.notNow}}) {
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(dialog()->findChild<KitButton*>(QString::fromLatin1(name)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), label);
    }

    press("confirm");
    waitForTheNewFriend();
    EXPECT_EQ(accepted(), QStringList({"mock-invite-1"}));
    EXPECT_EQ(sentTo("GET", kBook), booksBefore + 1);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(toasts(), QStringList({plain(spoken.toast)}));
    EXPECT_EQ(dialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(InviteLinkHandler, AcceptedLink,
                         ::testing::Values(Spoken{QLocale::English, "Accept the invite?",
                                                  "You'll become friends with the person who sent this link.", "Accept",
                                                  "Not now", "Invite accepted"},
                                           Spoken{QLocale::Russian, "Принять приглашение?",
                                                  "Ты станешь другом человека, который прислал эту ссылку.", "Принять",
                                                  "Не сейчас", "Приглашение принято"}),
                         [](const ::testing::TestParamInfo<Spoken>& info) {
                             return info.param.language == QLocale::Russian ? "Russian" : "English";
                         });

TEST_F(InviteLinkHandlerTest, NotNowAndTheBarrierDropTheLinkWithoutAWord)
{
    new InviteLinkHandler(shell);
    advance(0ms);
    const int booksBefore = sentTo("GET", kBook);
    for (const auto& [what, answer] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"not now", [this] { press("cancel"); }}, {"barrier", [this] { pressBarrier(); }}}) {
        SCOPED_TRACE(what);
        offer("mock-invite-1");
        advance(0ms);
        ASSERT_NE(dialog(), nullptr);
        answer();
        drain();
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(links->pending().value(), std::nullopt);
        EXPECT_TRUE(accepted().isEmpty());
        EXPECT_EQ(sentTo("GET", kBook), booksBefore);
        EXPECT_TRUE(toasts().isEmpty());
        EXPECT_EQ(bar.value(), 0);
    }
}

TEST_F(InviteLinkHandlerTest, AHandlerOffItsPlaceLeavesTheLinkInTheIntake)
{
    // Made before the shell puts it in its place: it follows the intake from where it is put.
    auto* handler = new InviteLinkHandler;
    advance(0ms);
    offer("mock-invite-1");
    handler->setParent(shell);
    advance(0ms);
    ASSERT_NE(dialog(), nullptr);
    press("cancel");

    // Taken out of the shell, it leaves the next link to whoever comes next.
    handler->setParent(nullptr);
    offer("mock-invite-2");
    advance(0ms);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(links->pending().value(), InviteLink{"mock-invite-2"});
    new InviteLinkHandler(shell);
    advance(0ms);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(links->pending().value(), std::nullopt);
    delete handler;
}

TEST_F(InviteLinkHandlerTest, TwoLinksAreAskedAboutAndAcceptedOneAfterTheOtherAndTheSecondReselectsMail)
{
    new InviteLinkHandler(shell);
    advance(0ms);
    testing::SignalCounter reselections(&bar.reselection(), &Notifier::changed);

    offer("mock-invite-1");
    advance(0ms);
    ASSERT_NE(dialog(), nullptr);
    // The second arrives while the first is asked about: taken at once, asked about next.
    offer("mock-invite-2");
    advance(0ms);
    EXPECT_EQ(links->pending().value(), std::nullopt);

    press("confirm");
    waitForTheNewFriend();
    EXPECT_EQ(accepted(), QStringList({"mock-invite-1"}));
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(reselections.count(), 0);
    advance(0ms);
    ASSERT_NE(dialog(), nullptr);

    ++friendsBefore;
    press("confirm");
    waitForTheNewFriend();
    EXPECT_EQ(accepted(), QStringList({"mock-invite-1", "mock-invite-2"}));
    // The mail tab was selected already: selecting it again is the bar's reselection.
    EXPECT_EQ(reselections.count(), 1);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(toasts(), QStringList({plain("Invite accepted"), plain("Invite accepted")}));
}

TEST_F(InviteLinkHandlerTest, AFailedAcceptanceShowsTheErrorToastAndStaysOnTheTab)
{
    new InviteLinkHandler(shell);
    advance(0ms);
    const int booksBefore = sentTo("GET", kBook);
    script("POST", kAccept, 409, R"({"type":"about:blank","status":409,"code":"CONFLICT","detail":"Invite used up"})");
    offer("mock-invite-1");
    advance(0ms);
    press("confirm");
    waitUntil([this] { return !toasts().isEmpty(); });
    EXPECT_EQ(toasts(), QStringList({destructive("Failed to accept the invite")}));
    EXPECT_EQ(bar.value(), 0);
    drain();
    EXPECT_EQ(sentTo("GET", kBook), booksBefore);
}

TEST_F(InviteLinkHandlerTest, AHandlerGoneWhileAskingOrAcceptingShowsNothing)
{
    struct Case {
        const char* when;
        bool accepting;
    };
    for (const Case& c : {Case{"asking", false}, Case{"accepting", true}}) {
        SCOPED_TRACE(c.when);
        const int acceptsBefore = sentTo("POST", kAccept);
        QPointer<InviteLinkHandler> handler = new InviteLinkHandler(shell);
        advance(0ms);
        offer("mock-invite-1");
        advance(0ms);
        ASSERT_NE(dialog(), nullptr);
        if (c.accepting) {
            delays.hold = true;
            press("confirm");
            waitUntil([this] { return !delays.pending().isEmpty(); });
        }
        delete handler;
        advance(200ms);
        EXPECT_EQ(dialog(), nullptr);

        delays.hold = false;
        delays.endAll();
        // The invites controller runs its operations in order: once this refresh ends, so has the accept.
        awaitTask(InvitesScope::scopeControllerOf(shell).refresh());
        drain();
        EXPECT_EQ(sentTo("POST", kAccept), acceptsBefore + (c.accepting ? 1 : 0));
        EXPECT_TRUE(toasts().isEmpty());
        EXPECT_EQ(bar.value(), 0);
    }
}

} // namespace
} // namespace qb
