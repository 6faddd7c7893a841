// Stops a person reaches by keys across the app show where the keyboard is: the stop itself holds the
// focus (no pane or sheet as a whole in its place), and its ring goes round it, where it can be seen,
// inside the window.
#include "core/app/config/license_registry.h"
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/utils/controllers/make_controller.h"
#include "core/widgets/layout/sidebar_nav_item.h"
#include "core/widgets/music_card/media_open.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "core/widgets/music_card/track_row.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/search/sort_chip.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/kit_tile.h"
#include "features/auth/data/mock/mock_auth_gateway.h"
#include "features/auth/scope/auth_scope.h"
#include "features/auth/screens/auth_email_form.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/state/auth_state_controller.h"
#include "features/composer/screens/filled_media.h"
#include "features/composer/screens/letter_body.h"
#include "features/composer/screens/track_shelf.h"
#include "features/library/screens/library_search_header.h"
#include "features/profile/scope/profile_scope.h"
#include "features/profile/screens/about/license_text_content.h"
#include "features/profile/screens/about/licenses_content.h"
#include "features/profile/screens/account/avatar_crop_page.h"
#include "features/profile/screens/account/edit_profile_content.h"
#include "features/profile/screens/blocked/blocked_content.h"
#include "features/profile/screens/identity_tile.h"
#include "features/profile/screens/platform_picker/platform_picker_card.h"
#include "features/profile/screens/platform_picker/platform_picker_list.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/state/profile_state_controller.h"
#include "features/shell/screens/shell_sidebar.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "support/borrowed.h"
#include "support/platform/fixture_photo_picker.h"
#include "support/shell/shell_fixture.h"
#include "support/ui/tab_round.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <functional>

namespace qb {
namespace {

using namespace std::chrono_literals;

QRect boxInWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

std::string described(QRect rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(QString::number(rect.x()), QString::number(rect.y()), QString::number(rect.width()),
             QString::number(rect.height()))
        .toStdString();
}

// What a stop's ring adds to the window: the pixels that change when the focus leaves the stop.
class RingSeen {
public:
    RingSeen(QWidget* window, QWidget* stop)
    {
        const QImage ringed = window->grab().toImage();
        stop->clearFocus();
        const QImage plain = window->grab().toImage();
        _changed = QImage(ringed.size(), QImage::Format_Grayscale8);
        _changed.fill(0);
        for (int y = 0; y < ringed.height(); ++y) {
            for (int x = 0; x < ringed.width(); ++x) {
                const QRgb a = ringed.pixel(x, y);
                const QRgb b = plain.pixel(x, y);
                const int apart = std::max(
                    {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                if (apart >= 48) {
                    _changed.scanLine(y)[x] = 1;
                    _bounds |= QRect(x, y, 1, 1);
                }
            }
        }
    }

    bool isEmpty() const { return _bounds.isEmpty(); }
    QRect bounds() const { return _bounds; }
    // Whether the ring lies on every side of `point`, at least `width` pixels across: along each way out
    // from it to the window's edge. A ring hidden but for its edge (under a fill, under a header) is no wider
    // than a line.
    bool goesRound(QPoint point, int width) const
    {
        const auto meets = [&](QPoint step) {
            int run = 0;
            for (QPoint at = point; _changed.rect().contains(at) && run < width; at += step)
                run = _changed.constScanLine(at.y())[at.x()] != 0 ? run + 1 : 0;
            return run >= width;
        };
        return meets({-1, 0}) && meets({1, 0}) && meets({0, -1}) && meets({0, 1});
    }

private:
    QImage _changed;
    QRect _bounds;
};

class FocusRings;

struct RingCase {
    const char* name;
    // Reaches the state as a person does by keys, and names the stop that should hold the focus then.
    QWidget* (FocusRings::*reach)();
};

void PrintTo(const RingCase& ringCase, std::ostream* out)
{
    *out << ringCase.name;
}

class FocusRings : public Shell, public ::testing::WithParamInterface<RingCase> {
public:
    QWidget* accountPhotoOpenedByKey()
    {
        openSignedIn(ShellTab::profile);
        enter(shown<IdentityTile>());
        auto* account = shown<EditProfileContent>();
        return account ? account->photo()->avatarArea() : nullptr;
    }
    QWidget* accountPhotoAfterCropDone()
    {
        openSignedIn(ShellTab::profile);
        enter(shown<IdentityTile>());
        auto* account = shown<EditProfileContent>();
        if (!account)
            return nullptr;
        photos.answers = {jpegOf({900, 700}, Qt::darkCyan)};
        key(Qt::Key_Return);
        if (!until([this] { return shown<AvatarCropPage>() != nullptr; }))
            return nullptr;
        enter(shown<AvatarCropPage>()->doneButton());
        if (!until([&] { return !shown<AvatarCropPage>() && !account->photoBusy(); }))
            return nullptr;
        rest();
        return account->photo()->avatarArea();
    }
    // With Profile selected in a narrow window, the tab bar's Profile is one stop, either way.
    QWidget* profileTabGoingOn()
    {
        openSignedIn(ShellTab::profile);
        widen(500);
        focusAfterAKey(bar().cell(1));
        key(Qt::Key_Tab);
        return bar().cell(2);
    }
    QWidget* profileTabGoingBack()
    {
        openSignedIn(ShellTab::profile);
        widen(500);
        focusAfterAKey(bar().cell(2));
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        return bar().cell(1);
    }
    QWidget* blockedPageOpenedByEnter()
    {
        openSignedIn(ShellTab::profile);
        openDoor(Routes::profileBlocked);
        auto* blocked = shown<BlockedContent>();
        return blocked && blocked->blocks() && !blocked->blocks()->isEmpty()
                   ? blocked->unblockButton(blocked->blocks()->first().id)
                   : nullptr;
    }
    // Asked where the user listens as a card's media opens without a chosen service.
    QWidget* platformPickerOpenedByEnter()
    {
        PrimaryPlatformAsk::install(&askPrimaryPlatform);
        openSignedIn(ShellTab::library);
        enter(shown<MediaOpenGesture>());
        auto* card = shown<PlatformPickerCard>();
        return card && card->list()->tiles() ? card->list()->tiles()->tiles().value(0) : nullptr;
    }
    QWidget* composerAfterASearchPickByKey()
    {
        openSignedIn(ShellTab::library);
        search(QStringLiteral("th"));
        const LetterBody* letter = shown<LetterBody>();
        if (!letter || letter->shelf()->rows().isEmpty())
            return nullptr;
        enter(letter->shelf()->rows().first()->area());
        return letter->mediaCard() ? letter->mediaCard()->clearButton() : nullptr;
    }
    QWidget* composerFieldWhileResultsShow()
    {
        openSignedIn(ShellTab::library);
        search(QStringLiteral("th"));
        const LetterBody* letter = shown<LetterBody>();
        EXPECT_TRUE(letter && !letter->shelf()->rows().isEmpty()) << "no results";
        return letter ? letter->field()->editor() : nullptr;
    }
    QWidget* composerFieldWhileNothingFound()
    {
        openSignedIn(ShellTab::library);
        search(QStringLiteral("zzyzx"));
        const LetterBody* letter = shown<LetterBody>();
        EXPECT_TRUE(letter && letter->shelf()->nothingFound()->isVisible()) << "no \"Nothing found\"";
        return letter ? letter->field()->editor() : nullptr;
    }
    // Registers `packages` licences, each a long text, and opens the licence list from the About page by
    // keys.
    void openLicenceList(int packages)
    {
        LicenseRegistry::shared() = LicenseRegistry();
        LicenseRegistry::shared().addLicense([packages] {
            const LicenseParagraph paragraph{
                .text = QStringLiteral("Permission is hereby granted, free of charge, to any person obtaining a "
                                       "copy of this software, to deal in it without restriction.")};
            QList<LicenseEntry> entries{{{QStringLiteral("Qt")}, QList<LicenseParagraph>(40, paragraph)}};
            for (int i = 1; i < packages; ++i)
                entries.append({{QStringLiteral("Rx%1").arg(i, 2, 10, QChar(u'0'))}, {paragraph}});
            return entries;
        });
        openSignedIn(ShellTab::profile);
        openDoor(Routes::profileAbout);
        tabUntil([](QWidget* focus) { return stopName(focus).endsWith(QStringLiteral("\"Open source licenses\"")); });
        key(Qt::Key_Return);
        rest();
    }
    // The long licence text of Qt, opened by keys; the page opens on its Back.
    void openLicenceText()
    {
        openLicenceList(1);
        tabUntil([](QWidget* focus) { return stopName(focus).endsWith(QStringLiteral("\"Qt\"")); });
        key(Qt::Key_Return);
        rest();
    }
    // A long licence text, which holds no stop: the view is the stop, the one after Back.
    QWidget* licenceText()
    {
        openLicenceText();
        return tabUntil([](QWidget* focus) { return qobject_cast<LicenseTextContent*>(focus) != nullptr; });
    }
    QWidget* selectedDateChip()
    {
        openSignedIn(ShellTab::library);
        auto* header = shown<LibrarySearchHeader>();
        if (!header)
            return nullptr;
        SearchTapArea* date = header->dateChip()->tapArea();
        EXPECT_TRUE(date->semantics().checked.value_or(false)) << "the Date chip is not the selected one";
        return tabUntil([date](QWidget* focus) { return focus == date; });
    }
    // Typing goes on into the field after a click beside it.
    QWidget* signInFieldAfterAClickOnEmptySpace()
    {
        auto auth = AuthStateController::make(sharedApi(), std::make_shared<MockAuthGateway>(preferences), profiles,
                                              tokens, borrowed(traces), preferences);
        new AuthScope(&host, auth);
        host.resize(1280, 800);
        auto* screen = ScreenHost::open(new AuthScreen);
        enter(screen->emailButton());
        QLineEdit* email = screen->emailForm()->emailField()->editor();
        focusAfterAKey(email);
        input.typeText(QStringLiteral("nora@"));
        input.click(QPoint(60, 400));
        input.typeText(QStringLiteral("quill.bay"));
        host.time().advance(100ms);
        EXPECT_EQ(email->text(), QStringLiteral("nora@quill.bay")) << "the typed text went elsewhere";
        return email;
    }

protected:
    void TearDown() override
    {
        PrimaryPlatformAsk::install({});
        LicenseRegistry::shared() = _licences;
        Shell::TearDown();
    }

    // The controllers the application's root holds for a signed-in user, and the shell on `tab`.
    void openSignedIn(ShellTab::Value tab)
    {
        dependencies->themeController.set(makeController<ThemeStateController>(preferences));
        dependencies->localeController.set(makeController<LocaleStateController>(preferences));
        new ProfileScope(&host, profiles);
        profiles->setProfile(world().me());
        openUnderCaption(1280, ShellTab(tab).index());
        rest();
    }
    // What a step set going (a page sliding in, a sheet rising, a search answering) comes to rest.
    void rest()
    {
        host.time().advance(1500ms);
        settle();
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        input.key(key, modifiers);
        host.time().advance(320ms);
    }
    // Tab until the focus is on a widget `wanted` holds for; it, or none.
    QWidget* tabUntil(const std::function<bool(QWidget*)>& wanted)
    {
        for (int step = 0; step < 80; ++step) {
            key(Qt::Key_Tab);
            if (QWidget* focus = QApplication::focusWidget(); focus && wanted(focus))
                return focus;
        }
        ADD_FAILURE() << "Tab never reached the stop wanted";
        return nullptr;
    }
    // Enter on `opener`, given the focus by key, and time for what it opens to settle.
    void enter(QWidget* opener)
    {
        ASSERT_TRUE(opener);
        focusAfterAKey(opener);
        key(Qt::Key_Return);
        rest();
    }
    void openDoor(Routes route) { enter(shell->findChild<ProfileRoot*>()->door(route)); }
    template <class W> W* shown() const
    {
        for (W* widget : host.findChildren<W*>()) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }
    // The composer opened by key from the sidebar's Send, its field holding `query`'s answer.
    void search(const QString& query)
    {
        enter(ui().sidebar().sendItem()->tapArea());
        input.typeText(query);
        rest();
    }
    // Until `done` holds, with the clock running; false when it never does.
    bool until(const std::function<bool()>& done)
    {
        for (int step = 0; step < 200 && !done(); ++step)
            host.time().advance(50ms);
        return done();
    }

    std::shared_ptr<ProfileStateController> profiles = makeController<ProfileStateController>(sharedApi());
    FixturePhotoPicker photos;
    ServiceOverride<PhotoPicker> photosInstalled{photos};

private:
    LicenseRegistry _licences = LicenseRegistry::shared();
};

TEST_P(FocusRings, TheStopHoldsTheFocusAndItsRingGoesRoundItInsideTheWindow)
{
    QWidget* wanted = (this->*GetParam().reach)();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(wanted);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, wanted) << stopName(focus).toStdString() << " holds the focus in place of "
                             << stopName(wanted).toStdString();

    // A field shows the focus by its frame's border, the frame lending the editor the focus; every other stop
    // by the kit's ring, two pixels wide.
    QWidget* framed = focus;
    for (QWidget* up = focus->parentWidget(); up; up = up->parentWidget()) {
        if (up->focusProxy() == focus)
            framed = up;
    }
    const int width = framed == focus ? 2 : 1;
    const QRect box = boxInWindow(framed);
    QWidget* window = focus->window();
    const RingSeen ring(window, focus);
    ASSERT_FALSE(ring.isEmpty()) << stopName(focus).toStdString() << " shows no ring";
    EXPECT_TRUE(ring.goesRound(box.center(), width))
        << "the ring of " << stopName(focus).toStdString() << " does not go round it where it shows";
    EXPECT_TRUE(box.adjusted(-16, -16, 16, 16).contains(ring.bounds()))
        << "the ring " << described(ring.bounds()) << " is not round " << stopName(focus).toStdString() << " at "
        << described(box);
    EXPECT_TRUE(window->rect().adjusted(1, 1, -1, -1).contains(ring.bounds()))
        << "the ring " << described(ring.bounds()) << " runs along the window's edge";
}

// As in a browser, the keys that scroll move a page's one scrolling text or list while the focus is still
// on its header's Back, where the page opens; the focus stays there.
class HeaderScrollKeys : public FocusRings {
public:
    void expectTheKeysScroll(ScrollView* body)
    {
        QWidget* back = QApplication::focusWidget();
        ASSERT_TRUE(back);
        ASSERT_TRUE(stopName(back).contains(QStringLiteral("Back"))) << stopName(back).toStdString();
        ASSERT_TRUE(body);
        const ScrollPosition& at = *body->controller().position();
        ASSERT_GT(at.maxScrollExtent(), at.minScrollExtent() + body->height()) << "too short to scroll";

        key(Qt::Key_PageDown);
        const double paged = at.pixels();
        EXPECT_GT(paged, at.minScrollExtent() + body->height() / 2) << "Page Down did not move it a page";
        key(Qt::Key_Down);
        EXPECT_GT(at.pixels(), paged) << "Down did not move it on";
        key(Qt::Key_Up);
        EXPECT_EQ(at.pixels(), paged) << "Up did not move it back";
        key(Qt::Key_End);
        EXPECT_EQ(at.pixels(), at.maxScrollExtent()) << "End did not reach the end";
        key(Qt::Key_PageUp);
        EXPECT_LT(at.pixels(), at.maxScrollExtent()) << "Page Up did not move it back";
        key(Qt::Key_Home);
        EXPECT_EQ(at.pixels(), at.minScrollExtent()) << "Home did not reach the top";
        EXPECT_EQ(QApplication::focusWidget(), back) << "the keys took the focus off Back";
    }
};

TEST_F(HeaderScrollKeys, MoveALicenceText)
{
    openLicenceText();
    expectTheKeysScroll(shown<LicenseTextContent>());
}

TEST_F(HeaderScrollKeys, MoveTheLicenceList)
{
    openLicenceList(40);
    const LicensesContent* list = shown<LicensesContent>();
    ASSERT_TRUE(list && !list->rows().isEmpty()) << "no licences";
    expectTheKeysScroll(ScrollView::nearest(list->rows().first()));
}

const RingCase kCases[] = {
    {"AccountPhotoOpenedByKey", &FocusRings::accountPhotoOpenedByKey},
    {"AccountPhotoAfterCropDone", &FocusRings::accountPhotoAfterCropDone},
    {"ProfileTabGoingOn", &FocusRings::profileTabGoingOn},
    {"ProfileTabGoingBack", &FocusRings::profileTabGoingBack},
    {"BlockedPageOpenedByEnter", &FocusRings::blockedPageOpenedByEnter},
    {"PlatformPickerOpenedByEnter", &FocusRings::platformPickerOpenedByEnter},
    {"ComposerAfterASearchPickByKey", &FocusRings::composerAfterASearchPickByKey},
    {"ComposerFieldWhileResultsShow", &FocusRings::composerFieldWhileResultsShow},
    {"ComposerFieldWhileNothingFound", &FocusRings::composerFieldWhileNothingFound},
    {"LicenceText", &FocusRings::licenceText},
    {"SelectedDateChip", &FocusRings::selectedDateChip},
    {"SignInFieldAfterAClickOnEmptySpace", &FocusRings::signInFieldAfterAClickOnEmptySpace},
};

INSTANTIATE_TEST_SUITE_P(Stops, FocusRings, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RingCase>& info) { return info.param.name; });

} // namespace
} // namespace qb
