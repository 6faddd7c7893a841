// The account page in the shell over the mock back end: the photo from the picker through the crop page
// to the upload, the name and username editors, moderation's marks and the identity tile.
#include "core/app/config/app_config.h"
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/router/routes.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/utils/async/shared_result.h"
#include "core/utils/controllers/make_controller.h"
#include "core/widgets/scroll/screen_header_back_button.h"
#include "core/widgets/skin_tap_target.h"
#include "core/widgets/states/hold_to_confirm.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/window/window_caption_button.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "features/auth/data/mock/mock_auth_gateway.h"
#include "features/auth/scope/auth_scope.h"
#include "features/auth/state/auth_state_controller.h"
#include "features/profile/scope/profile_scope.h"
#include "features/profile/screens/account/avatar_crop_page.h"
#include "features/profile/screens/account/avatar_pipeline.h"
#include "features/profile/screens/account/edit_profile_content.h"
#include "features/profile/screens/account/edit_tile.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/identity_tile.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_question.h"
#include "features/profile/screens/titled_value.h"
#include "features/profile/state/profile_state_controller.h"
#include "support/await_task.h"
#include "support/borrowed.h"
#include "support/platform/fixture_photo_picker.h"
#include "support/shell/shell_fixture.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"
#include "support/ui/window_input.h"
#include "toolkit/overlay_host.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Every test opens the shell this wide. The keyboard test later changes the height and passes the
// same width again.
constexpr int kWidth = 1280;

// A test calls openAccount first, which builds the controllers, puts their scopes on the host and
// opens the page, and then drives that page with clicks and keys. Results are read from the
// widgets, from the profile controller's state and from the mock back end through world() and
// received(). The host's clock moves when a test advances it, while work that comes back through
// the event loop needs until(), which turns both.
class AccountPage : public Shell {
protected:
    // The shell on the account page over the profile of `chosen`, with the profile and the sign-in
    // controllers above it as the root places them.
    EditProfileContent& openAccount(MockScenario chosen = MockScenario::lived, bool underCaption = false)
    {
        // The scenario is chosen first, because the profile handed to the controller below is read
        // from its world.
        useScenario(chosen);
        dependencies->themeController.set(makeController<ThemeStateController>(preferences));
        dependencies->localeController.set(makeController<LocaleStateController>(preferences));
        awaitTask(preferences->setBool(QStringLiteral("mock.session"), true));
        gateway = std::make_shared<MockAuthGateway>(preferences, delays);
        // The sign-in controller is built over the same `profiles` object that the page's scope
        // gets, so both work on one profile state.
        auth = AuthStateController::make(sharedApi(), gateway, profiles, tokens, borrowed(traces), preferences);
        // The scopes have the host as their parent and are in place before the shell opens, so the
        // page finds them above it when it is built.
        new ProfileScope(&host, profiles);
        new AuthScope(&host, auth);
        // Set by hand before the shell opens, so the page has a profile from its first build.
        profiles->setProfile(world().me());
        if (underCaption)
            openUnderCaption(kWidth, ShellTab::profile);
        else
            open(kWidth, ShellTab::profile);
        host.time().advance(500ms);
        // The account page is reached as a user reaches it, by pressing the identity on the
        // profile's root, and is then looked up under the shell.
        press(shell->findChild<ProfileRoot*>()->identity());
        EditProfileContent* content = shell->findChild<EditProfileContent*>();
        EXPECT_NE(content, nullptr);
        return *content;
    }

    void press(QWidget* widget)
    {
        // The clock moves half a second after the click, so callers can look at what the press
        // opened or closed without a wait of their own.
        input.click(widget);
        host.time().advance(500ms);
    }

    // Runs the event loop and the clock until `condition` holds; false when it never does.
    bool until(const std::function<bool()>& condition)
    {
        // The guard counts real time, unlike the host's clock, which moves 50 ms on every pass.
        // The condition is read before anything else, so one that already holds moves neither the
        // clock nor the event loop.
        QDeadlineTimer guard(10s);
        while (!condition()) {
            if (guard.hasExpired())
                return false;
            host.time().advance(50ms);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    AvatarCropPage* cropPage() const
    {
        // The crop page is an entry of the host's overlays, not a child of the account page, so it
        // is found there by its type. Null means that no crop page is open, and the tests use that
        // to tell that it has left.
        for (QWidget* entry : host.overlays().entries()) {
            if (auto* page = qobject_cast<AvatarCropPage*>(entry))
                return page;
        }
        return nullptr;
    }

    // Picks `bytes` through the photo view and waits for the crop page.
    AvatarCropPage* pickAndCrop(EditProfileContent& content, QByteArray bytes)
    {
        // Replaces whatever answers were left from an earlier pick, so this pick gets these bytes.
        photos.answers = {std::move(bytes)};
        press(content.photo()->changeAction());
        // The view's window() is its crop framing, an AvatarCropWindow, and not the top-level
        // widget that QWidget gives under that name. The page may be open before the framing
        // exists, so both are awaited.
        EXPECT_TRUE(until([this] { return cropPage() && cropPage()->view()->window(); }));
        return cropPage();
    }

    QStringList toasts() const
    {
        // Empty while no toast is on show, so a test can wait for the first one on this list.
        QStringList titles;
        for (const ToastView* view : Toaster::of(shell).views())
            titles << view->title();
        return titles;
    }

    int uploads() const
    {
        // Adds one for a request that matches both the method and the path: a PUT to
        // /uploads/avatars/1 counts, a PATCH to /api/users/v1 does not. The count runs from the
        // start of the test, so a second upload is seen as 2.
        int count = 0;
        for (const HttpRequest& each : received())
            count += each.method == u"PUT" && each.url.path().startsWith(u"/uploads/avatars/");
        return count;
    }

    // Opens `tile`'s editor, replaces its text with `text` and presses Enter.
    void submit(EditTile* tile, const QString& text)
    {
        // An editor that is already open is kept, and its text replaced.
        if (!tile->editing())
            press(tile->row());
        // A failed ASSERT returns from this helper alone, and the calling test goes on to its own
        // checks.
        ASSERT_TRUE(tile->editing());
        // With everything selected, the typed text takes the place of the old value and is not
        // added to it.
        tile->field()->editor()->selectAll();
        input.typeText(text);
        input.key(Qt::Key_Return);
        // Ends at its first check when no save is running. The half second after it gives the
        // editor time to close or to show its error before the caller looks.
        until([tile] { return !tile->saving(); });
        host.time().advance(500ms);
    }

    // The picker is declared before the override that refers to it. Members are destroyed in
    // reverse order, so the override goes while the picker still exists; the config and its
    // override below follow the same order.
    FixturePhotoPicker photos;
    ServiceOverride<PhotoPicker> photosInstalled{photos};
    // The address set here is the one the moderation test expects in the support line.
    AppConfig config = [] {
        AppConfig made;
        made.supportEmail = QStringLiteral("help@quillbay.test");
        return made;
    }();
    ServiceOverride<AppConfig> configInstalled{config};
    std::shared_ptr<ProfileStateController> profiles = makeController<ProfileStateController>(sharedApi());
    // The gateway and the sign-in controller stay null until openAccount makes them, while
    // `profiles` exists from the fixture's construction.
    std::shared_ptr<MockAuthGateway> gateway;
    std::shared_ptr<AuthStateController> auth;
};

TEST_F(AccountPage, APickedPhotoIsCroppedUploadedAndShownAtOnce)
{
    EditProfileContent& content = openAccount();
    // A copy, since the world's own value changes with the upload and the two are compared
    // afterwards.
    const std::optional<QString> before = world().me().avatarUrl;
    AvatarCropPage* page = pickAndCrop(content, jpegOf({1200, 900}, Qt::red));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->image().size(), QSize(1200, 900));

    // The upload waits on the back end: the picture is the new one already, with a loader in place of
    // the actions, nothing below them moved, and an avatar that cannot be tapped.
    AccountPhotoView* photo = content.photo();
    // Gives a widget's rectangle in the page's coordinates, so that places taken before and during
    // the upload can be compared whatever the widget's parent is.
    const auto placeOf = [&content](const QWidget* widget) {
        return QRect(widget->mapTo(&content, QPoint()), widget->size());
    };
    // Measured before the upload, because the actions are hidden while it runs. The row that holds
    // them is measured, not the one button.
    const QRect actions = placeOf(photo->changeAction()->parentWidget());
    const QRect nameTile = placeOf(content.nameTile());
    // The hold must be on before Done is pressed, or the upload could finish before the busy state
    // is looked at.
    delays.hold = true;
    press(page->doneButton());
    ASSERT_TRUE(until([&] { return content.photoBusy(); }));
    host.time().advance(50ms);
    EXPECT_TRUE(photo->inputs().bytes);
    EXPECT_TRUE(photo->avatar()->avatar()->showsImage());
    EXPECT_TRUE(photo->loader()->isVisible());
    // The loader is compared with the actions' row by its vertical centre alone, so its size and
    // its place along the row may differ.
    EXPECT_EQ(placeOf(photo->loader()).center().y(), actions.center().y());
    // The name tile is the first thing to move if the loader's row were taller or shorter than the
    // actions' row, so its whole rectangle must be unchanged.
    EXPECT_EQ(placeOf(content.nameTile()), nameTile);
    EXPECT_FALSE(photo->changeAction()->isVisible());
    EXPECT_FALSE(photo->avatarArea()->tapEnabled());
    EXPECT_EQ(cropPage(), nullptr);

    // The hold is lifted before the waiting delays are ended, so that requests made afterwards do
    // not stop at it again.
    delays.hold = false;
    delays.endAll();
    ASSERT_TRUE(until([&] { return !content.photoBusy(); }));
    const std::optional<QString> uploaded = world().me().avatarUrl;
    ASSERT_TRUE(uploaded);
    EXPECT_NE(uploaded, before);
    EXPECT_TRUE(world().uploadedObject(*uploaded)) << "the bytes went to the slot";
    // The world shows what the back end stored and the controller what the app believes. Both must
    // hold the new address.
    EXPECT_EQ(profiles->state().profile->avatarUrl, uploaded);
    EXPECT_EQ(photo->inputs().bytes, world().uploadedObject(*uploaded)) << "the uploaded bytes bridge the load";
    EXPECT_TRUE(photo->changeAction()->isVisible());
    EXPECT_TRUE(photo->removeAction()->isVisible());
    EXPECT_TRUE(photo->avatarArea()->tapEnabled());

    // The glow comes back with the photo, lit from the bytes shown.
    ASSERT_TRUE(until([&] { return photo->light() && !photo->light()->isEmpty(); }));
    // The light exists before it has reached its full strength, so the clock moves on before its
    // opacity is compared.
    host.time().advance(400ms);
    EXPECT_DOUBLE_EQ(photo->light()->opacity(), AccountPhotoView::glowOpacity);
}

// The crop page lies over the whole window with the window's caption buttons as its own, as every page has
// them: one set, at the top-right corner, pressed through to the window and read last in the page's Tab
// round, each in sight with its ring. As the page leaves they go back to the caption.
TEST_F(AccountPage, TheCropPageHoldsTheWindowsOneSetOfCaptionButtons)
{
    EditProfileContent& content = openAccount(MockScenario::lived, true);
    AvatarCropPage* page = pickAndCrop(content, jpegOf({800, 600}, Qt::blue));
    ASSERT_NE(page, nullptr);
    // Looks through the whole host but keeps the buttons in sight, so two sets shown at once would
    // give six and not three.
    const auto shownButtons = [this] {
        QList<WindowCaptionButton*> shown;
        for (WindowCaptionButton* button : host.findChildren<WindowCaptionButton*>()) {
            if (button->isVisible())
                shown.append(button);
        }
        return shown;
    };
    QList<WindowCaptionButton*> shown = shownButtons();
    ASSERT_EQ(shown.size(), 3) << "one set in the window";
    for (const WindowCaptionButton* button : shown)
        EXPECT_TRUE(page->isAncestorOf(button));
    EXPECT_EQ(shown.last()->label(), QStringLiteral("Close"));
    // The top-right corner of the last button, mapped to the page, must be the page's own
    // top-right corner: on a page 1280 wide that is the point (1280, 0), with no gap above or
    // beside.
    EXPECT_EQ(shown.last()->mapTo(page, QPoint(shown.last()->width(), 0)), QPoint(page->width(), 0));

    // From Done, the page's last stop, Tab goes to the three buttons, then round to the page's first.
    focusAfterAKey(page->doneButton());
    for (const WindowCaptionButton* button : shown) {
        // The buttons are walked in the order they were found, so the loop checks the order of the
        // Tab round as well as its stops.
        input.key(Qt::Key_Tab);
        QWidget* stop = QApplication::focusWidget();
        ASSERT_TRUE(stop && button->isAncestorOf(stop)) << stopName(stop).toStdString();
        EXPECT_TRUE(unseenBecause(stop).isEmpty()) << unseenBecause(stop).toStdString();
        EXPECT_TRUE(showsFocus(stop)) << stopName(stop).toStdString();
    }
    input.key(Qt::Key_Tab);
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget())) << "Tab stays in the page";

    // Counts the calls that reached the native window. The count is compared with the one taken
    // before the click, so earlier calls do not matter.
    const auto minimised = [this] { return host.nativeWindow().methods().count(QStringLiteral("minimize")); };
    const qsizetype before = minimised();
    input.click(shown.first()->tappable());
    EXPECT_EQ(minimised(), before + 1);
    EXPECT_EQ(cropPage(), page) << "the page stays";

    page->leave();
    host.time().advance(500ms);
    // The list is taken again, since the buttons in sight after the page has left need not be the
    // ones found before.
    shown = shownButtons();
    ASSERT_EQ(shown.size(), 3);
    for (const WindowCaptionButton* button : shown)
        EXPECT_TRUE(caption->isAncestorOf(button));
}

// Around the circle the photo is darkened by the scheme's own scrim, at its full strength.
TEST_F(AccountPage, TheCropPageDarkensAroundTheCircleWithTheSchemesScrim)
{
    EditProfileContent& content = openAccount();
    AvatarCropPage* page = pickAndCrop(content, jpegOf({1200, 900}, Qt::red));
    ASSERT_NE(page, nullptr);
    AvatarCropView* view = page->view();
    const AvatarCropWindow& window = *view->window();
    const QImage shot = view->grab().toImage();
    const QColor scrim = ThemeScope::of(view).colorScheme.scrim.value();
    // With a fully transparent scrim the expected colour would be the photo's own, and the test
    // would pass with no darkening at all.
    ASSERT_GT(scrim.alphaF(), 0);
    // The usual mix of a translucent colour over an opaque one, per channel. A source of 254 under
    // a black scrim of opacity 0.5 would give 254 * 0.5 + 0 * 0.5 = 127.
    const auto under = [&](qreal source, qreal darkening) {
        return source * (1 - scrim.alphaF()) + darkening * scrim.alphaF();
    };
    // Left of the circle, still over the photo; inside it, the photo as it is.
    const QColor outside = shot.pixelColor((window.centre - QPointF(window.diameter / 2 + 24, 0)).toPoint());
    // The photo's red is taken as 254 and compared within 4, since JPEG is lossy and the scaled
    // and blended colours are rounded.
    EXPECT_NEAR(outside.red(), under(254, scrim.red()), 4);
    EXPECT_NEAR(outside.green(), under(0, scrim.green()), 4);
    EXPECT_NEAR(shot.pixelColor(window.centre.toPoint()).red(), 254, 4);
}

TEST_F(AccountPage, AFailedUploadShowsCouldNotSaveAndTheOldPicture)
{
    EditProfileContent& content = openAccount();
    const std::optional<QString> before = world().me().avatarUrl;
    // The refusal is scripted before Done is pressed, so the first upload meets it.
    script(QStringLiteral("PUT"), QStringLiteral("/uploads/avatars/1"), 403);
    AvatarCropPage* page = pickAndCrop(content, jpegOf({800, 800}, Qt::blue));
    ASSERT_NE(page, nullptr);
    press(page->doneButton());
    // Waits for the toast and for the end of the busy state together, so the test does not depend
    // on which of them comes first.
    ASSERT_TRUE(until([&] { return !toasts().isEmpty() && !content.photoBusy(); }));
    EXPECT_EQ(toasts(), QStringList{"Couldn't save"});
    EXPECT_EQ(profiles->state().profile->avatarUrl, before);
    // With the picked bytes dropped, the view is back on the profile's address, which is checked
    // next.
    EXPECT_EQ(content.photo()->inputs().bytes, std::nullopt);
    EXPECT_EQ(content.photo()->inputs().avatarUrl, before);
    const QStringList failures = log.lines().filter(QStringLiteral("Failed to upload the photo"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_FALSE(failures.first().contains(u'?')) << "no upload query in " << failures.first().toStdString();
}

TEST_F(AccountPage, LeavingTheCropPageUploadsNothing)
{
    EditProfileContent& content = openAccount();
    const std::optional<QString> before = world().me().avatarUrl;
    AvatarCropPage* page = pickAndCrop(content, jpegOf({800, 600}, Qt::green));
    ASSERT_NE(page, nullptr);
    // Leaves by the header's back button, clicked on its tap target as a user would, and not by
    // calling leave() on the page.
    press(page->findChild<ScreenHeaderBackButton*>()->findChild<SkinTapTarget*>());
    ASSERT_TRUE(until([&] { return cropPage() == nullptr; }));
    // Half a second more after the page has gone, so that an upload started by leaving would have
    // time to show in the count.
    host.time().advance(500ms);
    EXPECT_EQ(uploads(), 0);
    EXPECT_FALSE(content.photoBusy());
    EXPECT_EQ(content.photo()->inputs().bytes, std::nullopt);
    EXPECT_EQ(content.photo()->inputs().avatarUrl, before);
}

TEST_F(AccountPage, AFailingEncoderClearsBusyAndKeepsThePageOpen)
{
    EditProfileContent& content = openAccount();
    AvatarCropPage* page = pickAndCrop(content, jpegOf({800, 600}, Qt::green));
    ASSERT_NE(page, nullptr);
    page->setRenderer([](QImage, QRectF) -> QCoro::Task<QByteArray> {
        throw AvatarImageError("the photo does not encode");
        // Never reached, but its presence makes the lambda a coroutine. The exception is therefore
        // kept in the returned task and thrown where the page awaits it, not out of the call to
        // the renderer.
        co_return {};
    });
    press(page->doneButton());
    ASSERT_TRUE(until([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{"Couldn't open the photo"});
    // The same page is still open and its Done button works again, so the user can try once more
    // or go back without picking the photo anew.
    EXPECT_EQ(cropPage(), page);
    EXPECT_FALSE(page->busy());
    EXPECT_TRUE(page->doneButton()->isEnabled());
    EXPECT_EQ(uploads(), 0);
}

TEST_F(AccountPage, APickThatDoesNotDecodeShowsCouldNotOpen)
{
    EditProfileContent& content = openAccount();
    // Not a photo at all, and an SVG under a photo's name (the reader would render it at its own size);
    // the log tells the two apart.
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"/>)";
    const QList<std::pair<QByteArray, QString>> picks = {
        {"not a photo", QStringLiteral("Failed to pick a photo: the photo could not be decoded")},
        {svg, QStringLiteral("Failed to pick a photo: the photo is in a format the picker does not offer")}};
    // The log keeps the lines of earlier picks, so the wait is for one more line with the shared
    // beginning: one after the first pick, two after the second. The full text of each pick's own
    // line must then occur exactly once.
    qsizetype failures = 0;
    for (const auto& [bytes, logged] : picks) {
        photos.answers = {bytes};
        press(content.photo()->changeAction());
        ++failures;
        ASSERT_TRUE(
            until([&] { return log.lines().filter(QStringLiteral("Failed to pick a photo: ")).size() == failures; }));
        EXPECT_EQ(log.lines().filter(logged).size(), 1) << log.lines().join(u'\n').toStdString();
        ASSERT_TRUE(until([&] { return !toasts().isEmpty(); }));
        // Checks that the text is among the toasts and not that it is alone, since the first
        // pick's toast may still be on show at the second.
        EXPECT_TRUE(toasts().contains(QStringLiteral("Couldn't open the photo")));
        EXPECT_EQ(cropPage(), nullptr);
    }
}

TEST_F(AccountPage, TheEditorsSaveCheckedValuesAndShowWhyOthersFail)
{
    EditProfileContent& content = openAccount();
    // The profile and the friend's username are copied before any edit, because the table is built
    // from them and the last rows change the profile.
    const UserProfile me = world().me();
    const QString friendName = world().correspondents().friends.first().username;
    const QString nameRule = QStringLiteral("2 to 16 characters");
    const QString usernameRule = QStringLiteral("4 to 12 characters: latin letters, digits, dot, underscore");
    // One submission and what must come of it. With neither an error nor a saved value, the text
    // equals the current value once trimmed, so the editor closes and nothing is sent.
    struct Case {
        bool username;
        QString typed;
        std::optional<QString> error; // none: the editor closes
        std::optional<QString> saved; // none: no request
    };
    // The rows run in order on one page, with the two that save at the end, as the first three
    // need the original name and username. The refused lengths lie one outside the limits: 1 and
    // 17 characters for the name, 3 and 13 for the username. The username "  ANNA.K " is saved as
    // "anna.k", trimmed and in lower case.
    const Case cases[] = {
        {false, me.name, {}, {}},
        {false, "  " + me.name + " ", {}, {}},
        {true, " " + me.username + "  ", {}, {}},
        {false, QStringLiteral("A"), nameRule, {}},
        {false, QString(17, u'n'), nameRule, {}},
        {true, QStringLiteral("abc"), usernameRule, {}},
        {true, QString(13, u'u'), usernameRule, {}},
        {true, QStringLiteral("ab-cd"), usernameRule, {}},
        {true, friendName, QStringLiteral("This username is already taken"), {}},
        {false, QStringLiteral("nsfw fan"), QStringLiteral("This didn't pass review. Try saying it differently."), {}},
        {true, QStringLiteral("  ANNA.K "), {}, QStringLiteral("anna.k")},
        {false, QStringLiteral("Annabel"), {}, QStringLiteral("Annabel")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.typed.toStdString());
        EditTile* tile = each.username ? content.usernameTile() : content.nameTile();
        // Counted before the submission, so that one more PATCH afterwards shows that this row
        // sent a request.
        const int writes = sentTo(QStringLiteral("PATCH"), QStringLiteral("/api/users/v1"));
        submit(tile, each.typed);
        EXPECT_EQ(tile->error(), each.error);
        EXPECT_EQ(tile->editing(), each.error.has_value());
        const bool requested = sentTo(QStringLiteral("PATCH"), QStringLiteral("/api/users/v1")) > writes;
        // Two rows fail with a request sent: the taken username and the name with "nsfw" in it,
        // which the back end turns down. The other errors are found before anything is sent, so
        // "abc" must leave the count as it was.
        const bool rejectedByBackEnd = each.error && (each.typed == friendName || each.typed.contains(u"nsfw"));
        EXPECT_EQ(requested, each.saved.has_value() || rejectedByBackEnd);
        if (each.error) {
            EXPECT_EQ(tile->field()->error(), *each.error);
            EXPECT_EQ(tile->field()->editor()->text(), each.typed) << "the editor keeps the typed text";
            // An editor left open by an error would be reused by the next row for the same tile.
            // Cancelling it makes every row start from a closed one.
            tile->editor()->cancelButton()->activate();
            host.time().advance(500ms);
        }
        if (each.saved) {
            const UserProfile now = *profiles->state().profile;
            EXPECT_EQ(each.username ? now.username : now.name, *each.saved);
            // The end of the text is compared, which leaves room for what the row puts before the
            // value, such as the @ of a username.
            EXPECT_TRUE(tile->row()->findChild<TitledValue*>()->value()->text().endsWith(*each.saved))
                << "the row shows the saved value at once";
        }
    }
}

TEST_F(AccountPage, TypingClearsTheErrorAndEscapeDiscardsTheText)
{
    EditProfileContent& content = openAccount();
    EditTile* tile = content.nameTile();
    const QString name = world().me().name;
    // One character is below the name's minimum of two, so the submission leaves the editor open
    // with its error.
    submit(tile, QStringLiteral("A"));
    ASSERT_TRUE(tile->error());
    // Typed into the editor that is still open, with no new Enter: the keystroke alone must take
    // the error away, both from the tile and from the field under it.
    input.typeText(QStringLiteral("n"));
    EXPECT_EQ(tile->error(), std::nullopt);
    EXPECT_EQ(tile->field()->error(), QString());

    input.key(Qt::Key_Escape);
    host.time().advance(500ms);
    EXPECT_FALSE(tile->editing());
    // Opening the editor again is what shows whether the discarded text was kept anywhere.
    press(tile->row());
    EXPECT_EQ(tile->field()->editor()->text(), name) << "the editor opens on the value, not the discarded text";
}

TEST_F(AccountPage, ModerationMarksShowWithTheSupportLineUntilRenamed)
{
    EditProfileContent& content = openAccount(MockScenario::moderated);
    const UserProfile me = world().me();
    // Both marks are conditions of the scenario. If the mock world stopped setting them, the test
    // would stop here and not at a missing widget.
    ASSERT_TRUE(me.nameRemoved);
    ASSERT_TRUE(me.avatarRemoved);
    RemovedMark* photoMark = content.photo()->removedMark();
    ASSERT_NE(photoMark, nullptr);
    EXPECT_TRUE(photoMark->text()->text().startsWith(u"Photo removed: "));
    EXPECT_EQ(photoMark->support()->text(),
              QStringLiteral("Write to us at help@quillbay.test if you think this is a mistake."));

    // Looks for the mark anew on each use, because the mark goes away with the rename and a
    // pointer taken earlier could not show that.
    const auto nameMark = [&] { return content.nameTile()->row()->findChild<RemovedMark*>(); };
    ASSERT_NE(nameMark(), nullptr);
    EXPECT_TRUE(nameMark()->text()->text().startsWith(u"Name removed: "));

    // A name that passes the checks is what lifts the mark. The closed editor is asserted first,
    // so a refused rename is not mistaken for a mark that stayed.
    submit(content.nameTile(), QStringLiteral("Renamed"));
    ASSERT_FALSE(content.nameTile()->editing());
    host.time().advance(500ms);
    EXPECT_EQ(nameMark(), nullptr);
}

TEST_F(AccountPage, TheIdentityTileNamesTheProfilesEmailAndTheMethod)
{
    EditProfileContent& content = openAccount();
    ASSERT_TRUE(world().me().email);
    ASSERT_TRUE(content.identityTile()->isVisible());
    // The texts are gathered from anywhere inside the tile and searched without regard to order,
    // so the tile's layout may change without breaking the test.
    const QList<KitText*> texts = content.identityTile()->findChildren<KitText*>();
    QStringList shown;
    for (const KitText* text : texts)
        shown << text->text();
    EXPECT_TRUE(shown.contains(*world().me().email));
    EXPECT_TRUE(shown.contains(QStringLiteral("Email and password")));
}

TEST_F(AccountPage, EveryActionIsReachedAndNamedByKeyboard)
{
    EditProfileContent& content = openAccount();
    // The window gets taller at the same width, which leaves more of the page's rows in sight at
    // once.
    host.resize(kWidth, 1400);
    host.time().advance(500ms);
    const UserProfile me = world().me();
    // A control the Tab round must reach, with the name assistive technology must read for it.
    struct Stop {
        QWidget* widget;
        QString name;
    };
    const QList<Stop> expected{
        {content.photo()->avatarArea(), "Change photo"},
        {content.photo()->changeAction(), "Change photo"},
        {content.photo()->removeAction(), "Remove photo"},
        {content.nameTile()->row(), "Display name, " + me.name},
        {content.usernameTile()->row(), "Username, @" + me.username},
        {content.identityTile(), *me.email},
        {content.signOutTile()->row(), "Sign out"},
        {content.deleteTile()->row(), "Delete account"},
    };
    // The avatar gets the focus by hand and is put at the head of the list, and the stops that Tab
    // reaches from there are added after it.
    content.photo()->avatarArea()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> round{content.photo()->avatarArea()};
    round.append(tabRound(input, 30));
    EXPECT_FALSE(round.contains(&content)) << "the scrolling body is no stop";
    qsizetype from = 0;
    for (const Stop& stop : expected) {
        SCOPED_TRACE(stop.name.toStdString());
        // The search begins just after the previous match, so other stops may lie between two
        // expected ones but the order cannot turn round. With the avatar at 0, Change photo is
        // looked for from 1. A control that is not found gives -1, which is below any start and
        // fails the next check.
        const qsizetype at = round.indexOf(stop.widget, from);
        ASSERT_GE(at, from) << "reached in reading order";
        from = at + 1;
        const AccessibleNode node = accessibleNodeOf(&host, stop.widget);
        EXPECT_EQ(node.role, QAccessible::Button);
        // Runs of white space are reduced to single spaces on both sides, so a line break inside a
        // name does not count as a difference.
        EXPECT_EQ(node.name.simplified(), stop.name.simplified());
    }
    // Compares the top edges of neighbours in the list. Equal heights pass, since controls such as
    // Change photo and Remove photo may share a row.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        EXPECT_LE(expected[i - 1].widget->mapTo(&content, QPoint()).y(),
                  expected[i].widget->mapTo(&content, QPoint()).y())
            << expected[i].name.toStdString() << " stands below what comes before it";
    }

    // The hold is offered to assistive technology as its press.
    content.deleteTile()->row()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    host.time().advance(500ms);
    // The hold control belongs to the question, so it is asked for after Enter has opened the
    // delete row.
    HoldToConfirm* hold = content.deleteTile()->question()->holdControl();
    ASSERT_NE(hold, nullptr);
    const AccessibleNode holdNode = accessibleNodeOf(&host, hold);
    EXPECT_EQ(holdNode.name, QStringLiteral("Hold to delete"));
    // A control worked by holding needs an action in its accessible node, or assistive technology
    // would have no way to set it off.
    EXPECT_FALSE(holdNode.actions.isEmpty());
}

TEST_F(AccountPage, TheEditorIsNamedByItsTitleAnnouncesItsErrorAndAnswersEnterAndEscape)
{
    EditProfileContent& content = openAccount();
    EditTile* tile = content.nameTile();
    // The editor is opened from the keyboard here, with the focus on the row, so that the move of
    // the focus into the field can be checked.
    tile->row()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    host.time().advance(500ms);
    ASSERT_TRUE(tile->editing());
    QLineEdit* field = tile->field()->editor();
    EXPECT_EQ(QApplication::focusWidget(), field) << "the field takes the focus when the editor opens";
    EXPECT_EQ(accessibleNodeOf(&host, field).name, QStringLiteral("Display name"));

    field->selectAll();
    input.typeText(QStringLiteral("A"));
    input.key(Qt::Key_Return);
    host.time().advance(500ms);
    // The error reaches assistive technology as the field's description, while the name stays the
    // title checked above.
    EXPECT_EQ(accessibleNodeOf(&host, tile->field()->editor()).description, QStringLiteral("2 to 16 characters"));

    input.key(Qt::Key_Escape);
    host.time().advance(500ms);
    EXPECT_FALSE(tile->editing());
}

TEST_F(AccountPage, TheCropPageKeepsTheFocusAnnouncesItsImageAndBusyDoneAndGivesTheFocusBack)
{
    EditProfileContent& content = openAccount();
    // One answer for each of the two picks below: the first page is left by Escape, the second is
    // finished with Done.
    photos.answers = {jpegOf({900, 700}, Qt::yellow), jpegOf({900, 700}, Qt::cyan)};
    TappableArea* avatar = content.photo()->avatarArea();
    avatar->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    ASSERT_TRUE(until([this] { return cropPage() && cropPage()->view()->window(); }));
    AvatarCropPage* page = cropPage();
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget())) << "focus moves into the page";
    const AccessibleNode image = accessibleNodeOf(&host, page->view());
    EXPECT_EQ(image.role, QAccessible::Graphic);
    EXPECT_EQ(image.name, QStringLiteral("Profile photo"));
    // The round is taken while the page covers the shell, so a stop outside the page would mean
    // that Tab can reach what lies beneath.
    const QList<QWidget*> round = tabRound(input, 20);
    for (QWidget* stop : round)
        EXPECT_TRUE(page->isAncestorOf(stop)) << "Tab stays inside the page";
    EXPECT_TRUE(round.contains(page->doneButton()));

    // Escape leaves without a photo and hands the focus back to the avatar.
    input.key(Qt::Key_Escape);
    ASSERT_TRUE(until([this] { return cropPage() == nullptr; }));
    EXPECT_EQ(QApplication::focusWidget(), avatar);
    EXPECT_EQ(uploads(), 0);

    // Done with the first framing, by keyboard, announces its busy state while the file is made.
    input.key(Qt::Key_Return);
    // The Enter above goes to whatever holds the focus. The page opens a second time because
    // Escape gave the focus back to the avatar.
    ASSERT_TRUE(until([this] { return cropPage() && cropPage()->view()->window(); }));
    page = cropPage();
    // A result the test completes itself. Until it is resolved the renderer's task stays pending,
    // which holds Done in its busy state long enough to be read.
    auto rendered = SharedResult<QByteArray>::create();
    page->setRenderer([rendered](QImage, QRectF) { return rendered->wait(); });
    page->doneButton()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    host.time().advance(100ms);
    EXPECT_TRUE(accessibleNodeOf(&host, page->doneButton()).state.busy);
    // Completes the pending file, and the page goes on to the upload. The count was 0 after
    // Escape, so a count of 1 is this upload.
    rendered->resolve(jpegOf({1024, 1024}, Qt::cyan));
    EXPECT_TRUE(until([&] { return uploads() == 1 && !content.photoBusy(); }));
}

// Keyboard only: an action that rebuilds or hides the control it was given from leaves the focus on what
// comes in its place.
TEST_F(AccountPage, TheFocusStaysWhereEachActionLeavesIt)
{
    EditProfileContent& content = openAccount();
    photos.answers = {jpegOf({900, 700}, Qt::yellow)};
    AccountPhotoView* photo = content.photo();
    const auto idle = [&] { return !cropPage() && !content.photoBusy(); };
    // One step by keyboard: the control that gets Enter, the condition that ends the wait and the
    // control that must then hold the focus. These are functions because many of the controls do
    // not exist yet, or are rebuilt, when the table is made. The rows run in order and lean on
    // each other: a Cancel row needs the question opened by the row before it.
    const struct {
        const char* action;
        std::function<QWidget*()> from;
        std::function<bool()> done;
        std::function<QWidget*()> lands;
    } rows[] = {
        {"Done on the crop page: the photo, made anew", [&] { return cropPage()->doneButton(); },
         [&] { return uploads() == 1 && idle(); }, [&] { return photo->avatarArea(); }},
        {"Remove photo: the photo", [&] { return photo->removeAction(); },
         [&] { return !photo->removeAction()->isVisible() && idle(); }, [&] { return photo->avatarArea(); }},
        {"the sign-out row: its question's first button", [&] { return content.signOutTile()->row(); },
         [] { return true; }, [&] { return content.signOutTile()->question()->cancelButton(); }},
        {"Cancel: back on the row", [&] { return content.signOutTile()->question()->cancelButton(); },
         [] { return true; }, [&] { return content.signOutTile()->row(); }},
        {"the delete row: its question's first button", [&] { return content.deleteTile()->row(); },
         [] { return true; }, [&] { return content.deleteTile()->question()->cancelButton(); }},
        {"Cancel: back on the row", [&] { return content.deleteTile()->question()->cancelButton(); },
         [] { return true; }, [&] { return content.deleteTile()->row(); }},
        {"the display name's row: its editor's field", [&] { return content.nameTile()->row(); }, [] { return true; },
         [&] { return content.nameTile()->field()->editor(); }},
        {"Enter in the field on a new name: the name's row, once saved",
         [&] {
             // This function also does work: it puts the new name into the field before Enter is
             // pressed there, so it must run just once for its row.
             QLineEdit* field = content.nameTile()->field()->editor();
             field->setText(QStringLiteral("Nora Two"));
             return field;
         },
         [&] { return !content.nameTile()->editing() && profiles->state().profile->name == u"Nora Two"; },
         [&] { return content.nameTile()->row(); }},
    };
    // A photo picked from the keyboard, on its crop page.
    photo->avatarArea()->setFocus(Qt::TabFocusReason);
    // Opens the crop page on which the first row presses Done, so it must come before the loop.
    QTest::keyClick(photo->avatarArea(), Qt::Key_Return);
    ASSERT_TRUE(until([&] { return cropPage() && cropPage()->view()->window(); }));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action);
        // Called once and kept, since the control may be gone or rebuilt after the key is pressed.
        QWidget* from = row.from();
        ASSERT_TRUE(from);
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Return);
        host.time().advance(500ms);
        // Where the condition is simply true, the half second above is the whole wait. The rows
        // that upload or save wait here for the back end as well.
        ASSERT_TRUE(until(row.done));
        const QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused, row.lands()) << (focused ? focused->metaObject()->className() : "nothing focused");
    }
}

// Done on the crop page, by a key or a click, leaves the focus on the new photo (Change photo, which opened
// the page, hides while it uploads), never on the caption's buttons, with the ring only after a key.
TEST_F(AccountPage, DoneOnTheCropPageGivesTheFocusToThePhotoWithTheRingOnlyAfterAKey)
{
    // Gives the window a trailing zone with three caption buttons before the shell opens, so there
    // are buttons for the focus to land on by mistake. The width of 138 leaves 46 for each.
    host.showZone(
        {.trailing = WindowZoneEdge{.width = 138,
                                    .buttons = {WindowButton::minimize, WindowButton::maximize, WindowButton::close}}});
    EditProfileContent& content = openAccount();
    AccountPhotoView* photo = content.photo();
    // uploads() counts from the start of the test, so the second round has to wait for 2. This
    // holds the number already seen.
    int uploaded = 0;
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "Change photo and Done by Enter" : "Change photo and Done clicked");
        photos.answers = {jpegOf({900, 700}, Qt::yellow)};
        // Works a control in the way of the current round, so that the pick and Done are both done
        // by keys or both by clicks.
        const auto work = [&](QWidget* control) {
            if (byKeys) {
                control->setFocus(Qt::TabFocusReason);
                input.key(Qt::Key_Return);
            } else {
                // Where the platform's click puts the focus of a control that takes it.
                if (control->focusPolicy() & Qt::ClickFocus)
                    control->setFocus(Qt::MouseFocusReason);
                input.click(control);
            }
            host.time().advance(500ms);
        };
        work(photo->changeAction());
        ASSERT_TRUE(until([this] { return cropPage() && cropPage()->view()->window(); }));
        work(cropPage()->doneButton());
        ASSERT_TRUE(until([&] { return uploads() == uploaded + 1 && !cropPage() && !content.photoBusy(); }));
        ++uploaded;
        // The photo must have the focus in both rounds; the ring on it is what differs, shown
        // after Enter and not after a click.
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, photo->avatarArea()) << (focus ? focus->metaObject()->className() : "nothing focused");
        EXPECT_EQ(KeyboardFocus::shownOn(photo->avatarArea()), byKeys);
    }
}

TEST_F(AccountPage, TheConfirmQuestionsShowWhole)
{
    EditProfileContent& content = openAccount();
    // The first question is not cancelled before the second row is pressed, and each is measured
    // right after it opens.
    for (ConfirmTile* tile : {content.signOutTile(), content.deleteTile()}) {
        press(tile->row());
        SettingsQuestion* question = tile->question();
        ASSERT_NE(question, nullptr);
        // heightForWidth gives the height the wrapped text needs at the width the question really
        // has. A smaller actual height would cut the last line, and a larger one would leave a
        // gap.
        EXPECT_EQ(question->height(), question->heightForWidth(question->width())) << "the wrapped body is not cut";
    }
}

} // namespace
} // namespace qb
