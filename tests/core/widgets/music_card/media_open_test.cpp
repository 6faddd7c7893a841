/*
 * Exercises opening a media item on a music platform, from the gesture or direct call through the
 * choice of platform to the URL opener, the toast or the "Open in" sheet. The fixture replaces the
 * system opener with a recording one and the platform picker with a scripted answer, so tests
 * compare recorded URLs, toasts and callback counts. Time is simulated: work starts detached and
 * progresses as a test calls advance. Closed sheets can linger as objects, so tests flush deferred
 * deletes before expecting the sheet to be gone. The ordering test at the platform card level
 * needs none of this and calls its helpers directly.
 */
#include "core/app/theme/theme_scope.h"
#include "core/data/sources/remote/unsafe_url_exception.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/controllers/make_controller.h"
#include "core/widgets/music_card/media_open.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "core/widgets/music_card/media_platforms_card.h"
#include "core/widgets/music_card/platform_notice.h"
#include "core/widgets/music_card/platform_tiles.h"
#include "core/widgets/music_card/test_images.h"
#include "core/widgets/sheets/app_sheet.h"
#include "desktop_kit/focus_ring.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/toaster.h"
#include "features/profile/scope/profile_scope.h"
#include "features/profile/state/profile_state_controller.h"
#include "support/mock/mock_stack.h"
#include "support/platform/recording_url_opener.h"
#include "support/ui/test_host.h"
#include "support/wait_until.h"
#include "toolkit/overlay_host.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleHints>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Leaving out name or duration leaves them unset in the link, which is how a test describes a link
// with no version details of its own.
MediaLink link(const char* platform, const char* url, std::optional<QString> name = {},
               std::optional<qint64> duration = {})
{
    MediaLink made;
    made.platformId = QString::fromLatin1(platform);
    made.url = QString::fromLatin1(url);
    made.name = std::move(name);
    made.durationSeconds = duration;
    return made;
}

// The name and the 214 seconds matter to the ordering test, where a link's version text depends on
// whether its name equals this one.
Track track(QList<MediaLink> links)
{
    Track made;
    made.id = "t1";
    made.status = MediaStatus::ready;
    made.name = "Juniper Vale";
    made.links = std::move(links);
    made.durationSeconds = 214;
    return made;
}

// A system opener that fails with an exception of the app's own kind.
class ThrowingOpener final : public UrlOpener {
protected:
    QCoro::Task<bool> launch(QUrl url) override
    {
        throw UnsafeUrlException(QStringLiteral("no handler"), url);
        // Never reached, but the co_return makes this function a coroutine. The exception is
        // therefore stored in the task and rethrown to whoever awaits it, instead of escaping from
        // the call itself.
        co_return false;
    }
};

// Puts a page under the scopes the opening code looks up and keeps the counters the tests compare.
// Counters, toasts and recorded URLs add up within one test, so the table tests compare against
// values taken before each row.
class MediaOpenTest : public MockStack {
protected:
    MediaOpenTest()
    {
        dependencies->api.set(sharedApi());
        new DependencyInherited(&host, dependencies);
        host.install<ProfileScope>(profile);
        page = host.place(new QWidget);
        // Replaces the real picker. The handler reads picked at the moment of the call, so a test
        // can change the answer between two openings.
        PrimaryPlatformAsk::install([this](QPointer<QWidget>) -> QCoro::Task<std::optional<Platform>> {
            ++asked;
            return answerAsk(picked);
        });
    }
    ~MediaOpenTest() override
    {
        // The installed handler captures this fixture, so it has to be removed before the fixture
        // goes away.
        PrimaryPlatformAsk::install({});
        // Runs while the members still exist, since they are destroyed after this body. Widgets
        // waiting for deletion can then still reach the host, images and services they use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A separate static coroutine, so its frame owns a copy of the platform and depends on neither
    // the handler's captures nor a later change to picked.
    static QCoro::Task<std::optional<Platform>> answerAsk(std::optional<Platform> platform) { co_return platform; }

    // Null means the user has not chosen a platform yet, the case in which the picker is asked.
    // The whole profile is replaced on the controller that ProfileScope was given.
    void setPrimary(std::optional<QString> id)
    {
        UserProfile me;
        me.id = "me";
        me.username = "me";
        me.name = "Me";
        me.primaryPlatformId = std::move(id);
        profile->setProfile(me);
    }
    int toasts() const { return int(scopeOf<Toaster>(&host).views().size()); }
    // Null when there is no sheet. The search covers the host's whole widget tree, so a sheet that
    // has closed is still found until it is actually deleted.
    MediaPlatformsCard* sheet() const { return host.findChild<MediaPlatformsCard*>(); }
    // Starts the opening without waiting for its result, then moves time by 50 ms so that it can
    // proceed. The callback is passed along to count the openings that succeeded.
    void open(const Media& media)
    {
        spawnDetached(openMediaInPlatform(page, media, [this] { ++opened; }), "open");
        advance(50);
    }
    // The stack's time drives animations and the host's is the sleeper: both move together.
    void advance(int ms)
    {
        time.advance(std::chrono::milliseconds(ms));
        host.time().advance(std::chrono::milliseconds(ms));
    }

    // The platform logos load from here, not from the network; it outlives the views that ask.
    TestImages images;
    // Declared after images so that it is destroyed first: members go in reverse order, and the
    // views inside the host may still be asking for logos.
    TestHost host;
    std::shared_ptr<Dependencies> dependencies = std::make_shared<Dependencies>();
    std::shared_ptr<ProfileStateController> profile = makeController<ProfileStateController>(sharedApi());
    RecordingUrlOpener opener;
    // Has to follow opener, which it puts in place of the system one for as long as the fixture
    // lives.
    ServiceOverride<UrlOpener> openerOverride{opener};
    QWidget* page = nullptr;
    // The scripted picker's answer; null stands for a picker dismissed without a choice.
    std::optional<Platform> picked;
    int asked = 0;
    int opened = 0;
};

// Each row follows one path: a primary platform with a link opens it, one without a link leads to
// the sheet, and with no primary the picker decides first. Picking TIDAL, which this track has no
// link for, therefore ends in the sheet, while dismissing the picker ends everything quietly.
TEST_F(MediaOpenTest, OpensOnThePrimaryPlatformAskingForOneFirst)
{
    const Track both =
        track({link("SPOTIFY", "https://open.spotify.test/track/1"), link("DEEZER", "https://deezer.test/track/1")});
    struct Case {
        const char* name;
        std::optional<QString> primary;
        std::optional<Platform> picked;
        std::optional<QString> openedUrl;
        bool sheet;
    };
    const Case cases[] = {
        {"nothing chosen, the picker dismissed", std::nullopt, std::nullopt, std::nullopt, false},
        {"picked in the picker", std::nullopt, Platform{"DEEZER", "Deezer", "", 5}, "https://deezer.test/track/1",
         false},
        {"picked a platform without a link", std::nullopt, Platform{"TIDAL", "Tidal", "", 6}, std::nullopt, true},
        {"the primary has a link", "SPOTIFY", std::nullopt, "https://open.spotify.test/track/1", false},
        {"the primary has no link", "APPLE_MUSIC", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPrimary(c.primary);
        picked = c.picked;
        const int before = int(opener.opened().size());
        const int openedBefore = opened;
        open(both);
        // Only the URLs added by this row. Comparing whole lists also catches a second opening of
        // the same link.
        const QList<QUrl> now = opener.opened().mid(before);
        EXPECT_EQ(now, c.openedUrl ? QList<QUrl>{QUrl(*c.openedUrl)} : QList<QUrl>{});
        EXPECT_EQ(opened - openedBefore, c.openedUrl ? 1 : 0);
        EXPECT_EQ(sheet() != nullptr, c.sheet);
        if (sheet())
            completeSheetFlow(page);
        // Gives the sheet time to finish closing and then deletes it; otherwise the next row would
        // find the old one and take it for its own.
        advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Neither dismissing the picker nor lacking a link counts as a failure, so no row may show a
    // toast.
    EXPECT_EQ(toasts(), 0);
}

// Covers three kinds of failure: an opener that answers false, an opener that throws, and links
// that must be rejected before any opener is called. Each has to show exactly one toast and leave
// the success callback alone.
TEST_F(MediaOpenTest, AFailedOpeningShowsTheToastByKindAndNeverCallsBack)
{
    setPrimary("SPOTIFY");
    struct Case {
        const char* url;
        bool refuses = false;
        bool throws = false;
    };
    const Case cases[] = {
        {"https://open.spotify.test/track/1", true},
        {"https://open.spotify.test/track/1", false, true},
        {"mailto:someone@example.com"},
        {"file:///etc/hostname"},
        {"http://exa mple.test/%zz"},
    };
    ThrowingOpener throwing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opener.answer = !c.refuses;
        // Lives for one pass of the loop, so the recording opener is back in place for the next
        // row.
        std::optional<ServiceOverride<UrlOpener>> failing;
        if (c.throws)
            failing.emplace(throwing);
        const int toastsBefore = toasts();
        const int recorded = int(opener.opened().size());
        open(track({link("SPOTIFY", c.url)}));
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(toasts(), toastsBefore + 1);
        // Only the refusing row reaches the recording opener. The throwing row goes to the other
        // opener, and the mailto, file and malformed links must not get as far as a launch.
        EXPECT_EQ(int(opener.opened().size()), recorded + (c.refuses ? 1 : 0));
        if (c.throws) {
            // The toast does not carry the cause, so the log is checked for both the link and the
            // exception's text.
            EXPECT_TRUE(log.contains(QStringLiteral("[TrackOpen] Failed to open ") + c.url + QStringLiteral(": ") +
                                     UnsafeUrlException("no handler", QUrl(c.url)).toString()));
        }
    }
    const auto views = scopeOf<Toaster>(&host).views();
    ASSERT_FALSE(views.isEmpty());
}

TEST_F(MediaOpenTest, ASingleClickWaitsForTheDoubleClickIntervalAndADoubleClickOnlyChooses)
{
    setPrimary("SPOTIFY");
    auto* gesture =
        new MediaOpenGesture(track({link("SPOTIFY", "https://open.spotify.test/track/1")}), new QWidget, page);
    gesture->setGeometry(0, 0, 100, 100);
    gesture->show();
    const auto send = [&](QEvent::Type type) {
        // As in Qt's own events, the buttons of a release describe the state after it, so the left
        // button is no longer among them.
        QMouseEvent event(type, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(gesture, &event);
    };
    // Read from the platform's style hints because the interval differs between systems.
    const auto interval = std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    // Checks both sides of the limit. With an interval of 400 ms, nothing is open at 380 and one
    // link is open at 420.
    advance(int(interval.count()) - 20);
    EXPECT_TRUE(opener.opened().isEmpty());
    advance(40);
    EXPECT_EQ(opener.opened().size(), 1);

    // The order in which Qt delivers a double click: the second press arrives as
    // MouseButtonDblClick. It has to cancel the opening that the first click left waiting.
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    // Twice the interval is long enough for a wrongly kept single click to fire, so an unchanged
    // count shows that it was cancelled.
    advance(int(interval.count()) * 2);
    EXPECT_EQ(opener.opened().size(), 1);
    EXPECT_TRUE(sheet());
}

// The art covers the whole box, so the ring is drawn over it: after Tab, never after a click.
TEST_F(MediaOpenTest, AMediaBlockShowsTheKitsRingOverItsArtOnlyWhenTheKeyboardGaveItTheFocus)
{
    auto* before = new QLineEdit(page);
    auto* art = new QLabel(QStringLiteral("art"));
    // Makes the art opaque, so a ring painted beneath it would be hidden.
    art->setAutoFillBackground(true);
    auto* gesture = new MediaOpenGesture(track({link("SPOTIFY", "https://open.spotify.test/track/1")}), art, page);
    gesture->setGeometry(0, 40, 120, 120);
    before->show();
    gesture->show();
    // A widget reports focus only inside the active window, so the window is activated before any
    // focus is set.
    QApplication::setActiveWindow(page->window());
    before->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(before->hasFocus());
    // Sent to the field in front of the gesture, so focus arrives by ordinary Tab traversal.
    // Calling setFocus on the gesture would not show that the keyboard brought it there.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(before, &tab);
    ASSERT_TRUE(gesture->hasFocus());
    EXPECT_TRUE(KeyboardFocus::shownOn(gesture));
    auto* ring = gesture->findChild<FocusRing*>();
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->geometry(), gesture->rect());
    // Qt paints sibling widgets in the order of the children list, so a later index means drawn on
    // top.
    const auto children = gesture->children();
    EXPECT_GT(children.indexOf(ring), children.indexOf(art)) << "the ring is above the art";

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 60), gesture->mapToGlobal(QPointF(60, 60)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(gesture, &press);
    EXPECT_FALSE(KeyboardFocus::shownOn(gesture));
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(MediaOpenTest, HoldingEnterOnAMediaRowOpensItOnce)
{
    setPrimary("SPOTIFY");
    auto* gesture =
        new MediaOpenGesture(track({link("SPOTIFY", "https://open.spotify.test/track/1")}), new QWidget, page);
    gesture->show();
    // One real press followed by three auto-repeats, as a held key produces. Only the first may
    // open the link.
    for (bool autoRepeat : {false, true, true, true}) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(gesture, &event);
    }
    advance(100);
    EXPECT_EQ(opener.opened().size(), 1);
}

// What the double click offers is reachable without a mouse: the row's accessible actions and the menu
// key open the media or show the "Open in" sheet.
TEST_F(MediaOpenTest, AMediaRowsActionsOpenTheMediaOrShowTheSheet)
{
    setPrimary("SPOTIFY");
    struct Case {
        const char* name;
        std::function<void(MediaOpenGesture*)> act;
        int opens;
        bool sheet;
    };
    // Goes through the accessibility interface as a screen reader would. A failed ASSERT_TRUE
    // leaves only this inner function, so the row's later expectations still run.
    const auto action = [](const QString& name) {
        return [name](MediaOpenGesture* gesture) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(gesture);
            ASSERT_TRUE(node->actionInterface()->actionNames().contains(name));
            node->actionInterface()->doAction(name);
        };
    };
    const auto key = [](int code, Qt::KeyboardModifiers modifiers) {
        return [code, modifiers](MediaOpenGesture* gesture) {
            QKeyEvent event(QEvent::KeyPress, code, modifiers);
            QCoreApplication::sendEvent(gesture, &event);
        };
    };
    const Case cases[] = {
        {"press action", action(QAccessibleActionInterface::pressAction()), 1, false},
        {"menu action", action(QAccessibleActionInterface::showMenuAction()), 0, true},
        {"menu key", key(Qt::Key_Menu, Qt::NoModifier), 0, true},
        {"Shift+F10", key(Qt::Key_F10, Qt::ShiftModifier), 0, true},
    };
    for (const Case& c : cases) {
        auto* gesture =
            new MediaOpenGesture(track({link("SPOTIFY", "https://open.spotify.test/track/1")}), new QWidget, page);
        // The child widget here is blank, so the accessible name can only come from this label.
        gesture->setOptions({.semanticLabel = QStringLiteral("Juniper Vale")});
        gesture->show();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(gesture);
        EXPECT_EQ(node->role(), QAccessible::Button) << c.name;
        EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Juniper Vale")) << c.name;
        EXPECT_EQ(node->actionInterface()->localizedActionName(QAccessibleActionInterface::showMenuAction()),
                  QStringLiteral("Open in"))
            << c.name;
        const int before = int(opener.opened().size());
        c.act(gesture);
        // Long enough for the sheet to appear, and also for a mistaken opening to be recorded in
        // the rows that expect none.
        advance(1000);
        EXPECT_EQ(int(opener.opened().size()) - before, c.opens) << c.name;
        EXPECT_EQ(sheet() != nullptr, c.sheet) << c.name;
        if (sheet())
            completeSheetFlow(page);
        advance(1000);
        // Every row builds its own gesture on the shared page, so the old one is removed before
        // the next is made.
        delete gesture;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(MediaPlatformsOrderTest, PrimaryFirstOthersByOrderAndOnlyWithALink)
{
    const Track media = track({link("DEEZER", "https://d.test/1", "Juniper Vale", 214),
                               link("SPOTIFY", "https://s.test/1", "Juniper Vale (Live)"),
                               link("YANDEX", "https://y.test/1"), link("TIDAL", "https://t.test/1")});
    // Deliberately not sorted by the last number, which is the platform's order. TIDAL comes first
    // as the primary despite its 6, then the rest follow as 1, 4 and 5. APPLE_MUSIC has order 2
    // but no link, so it is left out.
    const QList<Platform> catalogue{{"TIDAL", "Tidal", "", 6},
                                    {"SPOTIFY", "Spotify", "", 1},
                                    {"APPLE_MUSIC", "Apple Music", "", 2},
                                    {"DEEZER", "Deezer", "", 5},
                                    {"YANDEX", "Yandex Music", "", 4}};
    QStringList ids;
    for (const Platform& p : MediaPlatformsCard::_openable(catalogue, media, QStringLiteral("TIDAL")))
        ids.append(p.id);
    EXPECT_EQ(ids, (QStringList{"TIDAL", "SPOTIFY", "YANDEX", "DEEZER"}));

    // The indexes refer to the catalogue above, not to the sorted result. Index 3 is DEEZER, whose
    // 214 seconds are 3 * 60 + 34, hence "3:34".
    EXPECT_EQ(MediaPlatformsCard::_versionOf(media, catalogue[3]), "3:34");                // same name: the duration
    EXPECT_EQ(MediaPlatformsCard::_versionOf(media, catalogue[1]), "Juniper Vale (Live)"); // another name
    EXPECT_EQ(MediaPlatformsCard::_versionOf(media, catalogue[4]), std::nullopt);          // a nameless link
}

TEST_F(MediaOpenTest, TheSheetRetriesItsCatalogueAndClosesTheFlowOnlyOnSuccess)
{
    setPrimary("SPOTIFY");
    // Makes the first catalogue request fail, so the sheet has to show its notice. The retry below
    // is expected to receive a usable catalogue.
    script("GET", "/api/platforms/v1", 404, R"({"type":"about:blank","status":404,"code":"NOT_FOUND"})");
    const Track media = track({link("SPOTIFY", "https://open.spotify.test/track/1")});
    // Asks for the sheet directly: it appears even though the primary platform has a link that
    // openMediaInPlatform would have opened at once.
    spawnDetached(chooseMediaPlatform(page, media, [this] { ++opened; }), "choose");
    advance(600);
    // The answer passes the network cache's worker thread, which a loaded machine may not have run yet.
    waitUntil([this] { return sheet() && qobject_cast<PlatformNotice*>(sheet()->body()); });
    auto* notice = qobject_cast<PlatformNotice*>(sheet()->body());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message()->text(), "Couldn't load services");

    sheet()->_retry();
    advance(300);
    waitUntil([this] { return qobject_cast<PlatformTiles*>(sheet()->body()) != nullptr; });
    auto* tiles = qobject_cast<PlatformTiles*>(sheet()->body());
    ASSERT_TRUE(tiles);
    // One tile, because the track has a single link; the catalogue's other platforms are not
    // offered.
    ASSERT_EQ(tiles->tiles().size(), 1);
    // The failed request and the retry. A failure kept in the cache would leave this at one.
    EXPECT_EQ(sentTo("GET", "/api/platforms/v1"), 2);

    // A refused launch has to leave the sheet up with a toast, so the user can try again or choose
    // another platform.
    opener.answer = false;
    tiles->tiles().first()->activate();
    advance(600);
    EXPECT_TRUE(sheet());
    EXPECT_EQ(toasts(), 1);

    opener.answer = true;
    tiles->tiles().first()->activate();
    // Covers the launch and the closing animation; the flush after it deletes the sheet so that
    // the search finds none.
    advance(1500);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet());
    // Counts both attempts: the refused one must not have called back, and the successful one must
    // have done so once.
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace qb
