// The application view and its frame over a container filled as start-up fills it, with the root's
// placeholder pages.
#include "core/app/config/pill_lift_scope.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/root/app_frame.h"
#include "core/app/root/lark_moor_app.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/window/window_chrome_context.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/app/window/window_printers.h"
#include "core/widgets/window/window_button_row.h"
#include "core/widgets/window/window_buttons_layer.h"
#include "core/widgets/window/window_caption_button.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/toaster.h"
#include "desktop_kit/tooltip_group.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/screens/auth_social_button.h"
#include "features/profile/screens/account/avatar_crop_page.h"
#include "morph/scope/morph_scope.h"
#include "root_stack.h"
#include "support/ui/tab_round.h"
#include "support/ui/window_input.h"
#include "toolkit/focus_traversal.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <cstdlib>
#include <tuple>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The buttons run from left to right with Close at the end, which is why the tests take last() for
// Close.
const WindowZone kCaption{
    .trailing =
        WindowZoneEdge{.width = 138, .buttons = {WindowButton::minimize, WindowButton::maximize, WindowButton::close}}};

// Counts the events of one type a widget is sent.
struct EventCounter : QObject {
    // Has to be installed as an event filter on the widget it watches, and must outlive the events
    // it is to count.
    explicit EventCounter(QEvent::Type type) : type(type) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == type;
        // Lets the event through, so counting does not change what the widget does.
        return false;
    }
    QEvent::Type type;
    int count = 0;
};

// Builds the view inside the test window and gives access to what the page sees and what the
// native window was told. The container has to be filled before the view is made, since the view
// reads from it.
class AppFrameTest : public RootStack {
protected:
    // The languages and the brightness are handed over as functions, so the view can ask for them
    // again; here they give fixed answers.
    LarkMoorApp* start(QStringList systemLanguages = {"en-US"}, Brightness system = Brightness::light)
    {
        fill();
        app = new LarkMoorApp(&window, {.languages = [systemLanguages] { return systemLanguages; },
                                        .brightness = [system] { return system; }});
        // The view gets its size explicitly, here and wherever a test resizes the window.
        app->resize(window.size());
        window.show();
        time.flush();
        return app;
    }
    // The page the root shows now: with nobody signed in, the sign-in screen.
    AuthScreen* page() const { return window.findChild<AuthScreen*>(QStringLiteral("auth")); }
    // The centres sent with each "line" call, oldest first. Calls are never cleared, so a line
    // sent twice shows up as an additional entry.
    QList<double> linesSent() const
    {
        QList<double> lines;
        for (const MethodCall& call : nativeWindow.calls) {
            if (call.method == QLatin1String("line"))
                lines << call.arguments.toMap().value(QStringLiteral("center")).toDouble();
        }
        return lines;
    }

    LarkMoorApp* app = nullptr;
};

TEST_F(AppFrameTest, CompactDensityTightensBothThemesAndPlacesTheLineOnceForEachDensity)
{
    start();
    const VisualDensity compact{-2, -2};
    EXPECT_EQ(app->lightTheme()->visualDensity, compact);
    EXPECT_EQ(app->darkTheme()->visualDensity, compact);
    // Dark although start() reports a light system, so the mode in force here is not the one that
    // follows the platform.
    EXPECT_EQ(ThemeScope::themeOf(page()), app->darkTheme());
    EXPECT_EQ(AppDensityScope::maybeOf(page()), AppDensity::compact);
    EXPECT_DOUBLE_EQ(ViewPaddingScope::mediaOf(page()).textScaler.factor, 0.9);
    // One entry proves that building and showing the view placed the line only once.
    EXPECT_EQ(linesSent(), QList<double>{28});

    awaitTask(theme->setDensity(AppDensity::comfortable));
    time.flush();
    EXPECT_EQ(app->lightTheme()->visualDensity, VisualDensity{});
    EXPECT_EQ(app->darkTheme()->visualDensity, VisualDensity{});
    EXPECT_EQ(AppDensityScope::maybeOf(page()), AppDensity::comfortable);
    EXPECT_DOUBLE_EQ(ViewPaddingScope::mediaOf(page()).textScaler.factor, 1.0);
    // The list still holds the first placement; the change of density added exactly one, at 32.
    EXPECT_EQ(linesSent(), QList<double>({28, 32}));

    // Neither another mode nor the same density again moves the line.
    awaitTask(theme->setThemeMode(ThemeMode::light));
    awaitTask(theme->setDensity(AppDensity::comfortable));
    time.flush();
    EXPECT_EQ(linesSent(), QList<double>({28, 32}));
}

TEST_F(AppFrameTest, PagesAndOverlayEntriesFindTheFrameScopes)
{
    start();
    auto* entry = new QWidget;
    // The entry goes into the overlay host and not into the page, so its lookup of the scopes is
    // tested separately from the page's.
    app->frame().overlays().insert(entry);
    EXPECT_EQ(OverlayHost::maybeOf(page()), &app->frame().overlays());
    for (const QWidget* from : {static_cast<const QWidget*>(page()), static_cast<const QWidget*>(entry)}) {
        EXPECT_TRUE(maybeScopeOf<Toaster>(from));
        ASSERT_TRUE(maybeScopeOf<TooltipGroup>(from));
        EXPECT_EQ(maybeScopeOf<TooltipGroup>(from)->grace(), 300ms);
        EXPECT_TRUE(MorphScope::maybeOf(from));
        EXPECT_TRUE(maybeScopeOf<PillLiftScope>(from));
        EXPECT_TRUE(maybeScopeOf<KitThemeScope>(from));
        EXPECT_TRUE(maybeScopeOf<WindowChromeScope>(from));
        // Both see the size of the whole window, with nothing taken off for padding.
        EXPECT_EQ(ViewPaddingScope::mediaOf(from).size, QSizeF(1280, 800));
    }
}

TEST_F(AppFrameTest, TheChromeAndThePaddingFollowTheZoneAndTheWindowWidth)
{
    // What the platform gives, as a scope above the view.
    new ViewPaddingScope(&window, QMarginsF(0, 24, 0, 0));
    start();
    struct Row {
        const char* what;
        WindowZone zone;
        WindowChrome chrome;
        double top;
    };
    // The rows run in order on one view, and the last repeats the first to show that the chrome
    // and the padding go back once the edges are gone. With an edge present the top is 80: the
    // platform's 24 plus a band of 56, whose half is the 28 sent as the line's centre in compact
    // density.
    const Row rows[] = {
        {"no edges", WindowZone{}, WindowChrome{.width = 1280}, 24},
        {"a trailing edge only", kCaption,
         WindowChrome{.present = true, .width = 1280, .leading = 0, .trailing = 138, .leadingField = 0}, 80},
        {"both edges",
         WindowZone{.leading = WindowZoneEdge{.width = 84, .field = 12, .buttons = {WindowButton::close}},
                    .trailing = kCaption.trailing,
                    .liveTitlebar = true},
         WindowChrome{
             .present = true, .width = 1280, .leading = 84, .trailing = 138, .leadingField = 12, .liveTitlebar = true},
         80},
        {"no edges again", WindowZone{}, WindowChrome{.width = 1280}, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Takes effect at once: the values below are read without flushing the clock.
        dependencies->windowChrome->set(row.zone);
        const ViewPaddingScope::Media media = ViewPaddingScope::mediaOf(page());
        EXPECT_EQ(WindowChromeScope::of(page()), row.chrome);
        EXPECT_EQ(media.padding, QMarginsF(0, row.top, 0, 0));
        EXPECT_EQ(media.viewPadding, QMarginsF(0, row.top, 0, 0));
        EXPECT_EQ(media.size, QSizeF(1280, 800));
        EXPECT_EQ(WindowChromeContext::chromeLineTop(page()), 24.0) << "the band starts below the platform's inset";
    }

    dependencies->windowChrome->set(kCaption);
    window.resize(900, 700);
    app->resize(window.size());
    EXPECT_EQ(WindowChromeScope::of(page()).width, 900.0);
    EXPECT_EQ(ViewPaddingScope::mediaOf(page()).size, QSizeF(900, 700));
    // Looked up after the resize, with the trailing zone still set from the line above it.
    const WindowButtonRow* trailing = app->frame().buttons().trailingRow();
    // QRect::right() is the last pixel inside, 899 here, so one is added to get the edge at 900.
    EXPECT_EQ(trailing->geometry().right() + 1, 900) << "the caption buttons keep to the window's corner";
}

// A sheet's barrier covers the whole window, but not the caption buttons above it: a click on Close
// reaches the window, one anywhere else the barrier.
TEST_F(AppFrameTest, TheCaptionButtonsStayAboveEveryOverlay)
{
    start();
    dependencies->windowChrome->set(kCaption);
    time.flush();
    auto* barrier = new QWidget;
    EventCounter presses(QEvent::MouseButtonPress);
    barrier->installEventFilter(&presses);
    // Covering and modal, so the barrier would take every click if the buttons did not stand above
    // it.
    app->frame().overlays().insert(barrier, OverlayHost::Fit::cover, OverlayHost::Modality::modal);
    time.flush();
    // The click goes to the native window rather than to a widget, so Qt itself finds the topmost
    // widget at that point. Sending it to the button directly would prove nothing about the
    // stacking.
    const auto clickAt = [&](QPoint at) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        time.flush();
    };
    // Counts every "close" sent since the test began, so later checks compare totals.
    const auto closes = [&] {
        return std::count_if(nativeWindow.calls.begin(), nativeWindow.calls.end(),
                             [](const MethodCall& call) { return call.method == QLatin1String("close"); });
    };
    const WindowCaptionButton* close = app->frame().buttons().trailingRow()->buttons().last();
    // Guards the use of last(): with another order the click below would test the wrong button.
    ASSERT_EQ(close->button(), WindowButton::close);
    clickAt(close->mapTo(&window, close->rect().center()));
    EXPECT_EQ(closes(), 1);
    EXPECT_EQ(presses.count, 0) << "the barrier took the click on Close";
    // A point far from the caption buttons, where only the barrier can take the press; the count
    // of closes must stay at one.
    clickAt(QPoint(400, 400));
    EXPECT_EQ(presses.count, 1);
    EXPECT_EQ(closes(), 1);
}

// The photo crop page covers the whole window and shows the caption buttons as its own: the one set the
// window draws, the one a click reaches, and in the page's Tab round with each ring in sight. As the page
// leaves they stand above the overlays again.
TEST_F(AppFrameTest, TheCropPageShowsTheOneSetOfCaptionButtons)
{
    start();
    dependencies->windowChrome->set(kCaption);
    time.flush();
    // Keyboard focus needs an active window, and the checks of the tab round below move the focus.
    QApplication::setActiveWindow(&window);
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QCoro::Task<std::optional<QByteArray>> cropped = AvatarCropPage::show(page(), photo);
    // The page is looked up after its entrance has had 500 ms on the test clock.
    time.advance(500ms);
    auto* crop = window.findChild<AvatarCropPage*>();
    ASSERT_TRUE(crop);
    // Goes by visibility, because the window may hold button widgets that are hidden; counting all
    // of them would not tell how many sets the user sees.
    const auto shownButtons = [&] {
        QList<WindowCaptionButton*> shown;
        for (WindowCaptionButton* button : window.findChildren<WindowCaptionButton*>()) {
            if (button->isVisible())
                shown.append(button);
        }
        return shown;
    };
    const auto closes = [&] {
        return std::count_if(nativeWindow.calls.begin(), nativeWindow.calls.end(),
                             [](const MethodCall& call) { return call.method == QLatin1String("close"); });
    };
    const QList<WindowCaptionButton*> shown = shownButtons();
    ASSERT_EQ(shown.size(), 3) << "one set of glyphs";
    const WindowCaptionButton* close = shown.last();
    // Kept as a point in the window, because it is clicked again after the page has gone and the
    // buttons must then be in the same place.
    const QPoint closeAt = close->mapTo(&window, close->rect().center());
    // Being visible is not enough: the widget Qt finds at this point must belong to the page.
    EXPECT_TRUE(crop->isAncestorOf(window.childAt(closeAt))) << "the page's set takes the click";
    for (const WindowCaptionButton* button : shown) {
        // Asked for again in each turn, since the focus has moved in between.
        const QList<QWidget*> stops = FocusTraversal::stopsOf(crop);
        // The stop that takes the focus may be a widget inside the button, so the match goes by
        // ancestry.
        const auto in =
            std::find_if(stops.begin(), stops.end(), [&](QWidget* stop) { return button->isAncestorOf(stop); });
        ASSERT_NE(in, stops.end()) << button->label().toStdString() << " is not in the page's round";
        focusAfterAKey(*in);
        // An empty text means the focused stop is in sight; otherwise it holds the reason, which
        // the failure prints.
        EXPECT_TRUE(unseenBecause(*in).isEmpty()) << unseenBecause(*in).toStdString();
    }
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, closeAt);
    time.flush();
    EXPECT_EQ(closes(), 1);

    // The page is still there while it leaves, so the checks wait another 500 ms.
    crop->leave();
    time.advance(500ms);
    // Three again, neither none nor six: the set moved back without leaving a second one behind.
    EXPECT_EQ(shownButtons().size(), 3);
    EXPECT_FALSE(window.findChild<AvatarCropPage*>());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, closeAt);
    time.flush();
    EXPECT_EQ(closes(), 2) << "back above the overlays";
}

// Keyboard only: from the window's start, Tab reads the page first and the caption buttons last, then comes
// round to the page again; with nothing focused, Backtab goes to the last button.
TEST_F(AppFrameTest, TabReadsThePageFirstAndTheCaptionButtonsLast)
{
    start();
    dependencies->windowChrome->set(kCaption);
    time.flush();
    QApplication::setActiveWindow(&window);
    // Sends the key to the focused widget, or to the window when nothing has the focus, and
    // returns the widget focused afterwards. Backtab is sent with Shift, as a keyboard does.
    const auto press = [&](Qt::Key key) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &window, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    };
    // Which caption button holds the focus, or none.
    const auto captionOf = [&](const QWidget* focused) -> std::optional<WindowButton> {
        for (const WindowCaptionButton* button : app->frame().buttons().trailingRow()->buttons()) {
            // The focus may be on the button itself or on a widget inside it.
            if (focused && (focused == button || button->isAncestorOf(focused)))
                return button->button();
        }
        return std::nullopt;
    };
    // The window put the focus on the page's scrolling body when it showed; the round starts at the first
    // stop Tab finds in it.
    QWidget* shown = QApplication::focusWidget();
    ASSERT_TRUE(shown && page()->isAncestorOf(shown));
    QWidget* first = press(Qt::Key_Tab);
    ASSERT_TRUE(first && page()->isAncestorOf(first));
    // One entry for each stop: nullopt for a stop on the page, otherwise the caption button that
    // holds the focus.
    QList<std::optional<WindowButton>> read{captionOf(first)};
    // Ends when the focus is back at the first stop. The limit of 20 entries keeps a round that
    // never comes back from looping forever.
    for (QWidget* focused = press(Qt::Key_Tab); focused != first && read.size() < 20; focused = press(Qt::Key_Tab))
        read.append(captionOf(focused));
    // Needs at least one stop on the page besides the three caption buttons, and makes the mid()
    // below start at a valid index.
    ASSERT_GT(read.size(), 3);
    const QList<std::optional<WindowButton>> last = read.mid(read.size() - 3);
    EXPECT_EQ(last, (QList<std::optional<WindowButton>>{WindowButton::minimize, WindowButton::maximize,
                                                        WindowButton::close}));
    // Together with the check above this fixes the order: in a round of 8 stops the last three are
    // the buttons, so the 5 without a button must all come before them.
    EXPECT_EQ(read.count(std::nullopt), read.size() - 3) << "the page's stops come before every caption button";

    first->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    // With nothing focused, Tab enters the round at the same stop as before.
    EXPECT_EQ(press(Qt::Key_Tab), first);
    first->clearFocus();
    EXPECT_EQ(captionOf(press(Qt::Key_Backtab)), WindowButton::close);
}

TEST_F(AppFrameTest, ZoneChangesDeriveNoKitThemeAndAThemeChangeDerivesOne)
{
    start();
    // The scope nearest to the page, the one whose padding the page follows.
    ViewPaddingScope& media = *maybeScopeOf<ViewPaddingScope>(page());
    int paddingChanges = 0;
    QObject::connect(&media, &ViewPaddingScope::paddingChanged, [&] { ++paddingChanges; });
    const int derived = app->frame().kitDerivations();
    // Building the view derives the kit theme once, for the theme it starts with.
    EXPECT_EQ(derived, 1);
    // The first turn brings in the caption zone without a hover, and that moves the padding. The
    // other 99 only switch the hover on Close on and off, so the count of padding changes must
    // stay at one.
    for (int i = 0; i < 100; ++i) {
        WindowZone zone = kCaption;
        zone.hovered = i % 2 ? std::optional(WindowButton::close) : std::nullopt;
        dependencies->windowChrome->set(zone);
    }
    EXPECT_EQ(app->frame().kitDerivations(), derived);
    EXPECT_EQ(paddingChanges, 1) << "hovering the buttons moves no padding";

    awaitTask(theme->setThemeMode(ThemeMode::light));
    // Lets the change of theme run to its end; a derivation for each blended step would push the
    // count past one.
    time.advance(300ms);
    EXPECT_EQ(app->frame().kitDerivations(), derived + 1);
    EXPECT_EQ(maybeScopeOf<KitThemeScope>(page())->theme()->colors.brightness, Brightness::light);

    // Back to a theme object the frame has seen.
    awaitTask(theme->setThemeMode(ThemeMode::dark));
    time.advance(300ms);
    // The dark theme was derived at the start and its result is used again, so going back costs
    // nothing.
    EXPECT_EQ(app->frame().kitDerivations(), derived + 1);
}

TEST_F(AppFrameTest, ThePagePaintsTheBlendMidwayAndStockWidgetsTakeTheirPaletteOnceAtTheEnd)
{
    start();
    QLabel* label = page()->findChild<QLabel*>();
    ASSERT_TRUE(label);
    // Stands in for the stock widgets: it learns of a new palette through this event and not by
    // painting from the scope.
    EventCounter changes(QEvent::PaletteChange);
    label->installEventFilter(&changes);
    const QColor dark = app->darkTheme()->scaffoldBackgroundColor;
    const QColor light = app->lightTheme()->scaffoldBackgroundColor;
    // Shows that this point is bare background, so the colours read from it later are those of the
    // scaffold.
    ASSERT_EQ(page()->grab().toImage().pixelColor(20, 700), dark);

    awaitTask(theme->setThemeMode(ThemeMode::light));
    time.advance(100ms);
    const QColor midway = page()->grab().toImage().pixelColor(20, 700);
    // What is painted must match what the scope reports at the same moment, not one of the two end
    // themes.
    EXPECT_EQ(midway, ThemeScope::of(page()).scaffoldBackgroundColor);
    // Each colour channel is checked on its own. With ends of 20 and 240 the distance is 220, so
    // the value has to lie at least 55 from both, between 75 and 185.
    for (const auto& [from, to, now] :
         {std::tuple{dark.red(), light.red(), midway.red()}, std::tuple{dark.green(), light.green(), midway.green()},
          std::tuple{dark.blue(), light.blue(), midway.blue()}}) {
        // Near halfway: a quarter of the way from either end at least.
        EXPECT_GE(std::abs(now - from) * 4, std::abs(to - from)) << from << " → " << to << ": " << now;
        EXPECT_GE(std::abs(to - now) * 4, std::abs(to - from)) << from << " → " << to << ": " << now;
    }
    // A palette change makes stock widgets restyle, so none may be sent while the blend is under
    // way.
    EXPECT_EQ(changes.count, 0);

    // Brings the total to 300 ms, the point where the page must have reached the light theme
    // exactly.
    time.advance(200ms);
    EXPECT_EQ(page()->grab().toImage().pixelColor(20, 700), light);
    // The frame's palette, and the page's own text style over it, arrive only now.
    EXPECT_GE(changes.count, 1);
    // The upper limit shows that the palette is not sent again for each step of the blend.
    EXPECT_LE(changes.count, 2);
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              KitThemeBridge::derive(*app->lightTheme()).colors.foreground);
}

TEST_F(AppFrameTest, AChosenLanguageRelabelsTheCaptionButtonsAndKeepsTheTitle)
{
    start();
    dependencies->windowChrome->set(kCaption);
    // Looks the button up on each call, so it does not matter whether a change of language
    // relabels the widget or makes a new one.
    const auto closeLabel = [this] { return app->frame().buttons().trailingRow()->buttons().last()->label(); };
    QList<Language> told;
    QObject::connect(app, &LarkMoorApp::languageChanged, [&](Language language) { told << language; });
    EventCounter languageEvents(QEvent::LanguageChange);
    // Watches the page and not the view, to show that the event travels down to the widgets that
    // have texts.
    page()->installEventFilter(&languageEvents);
    EXPECT_EQ(closeLabel(), "Close");

    // The system's language chosen by name: the same texts, so nothing is told.
    awaitTask(locale->setLocale(AppLocale::en));
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(languageEvents.count, 0);

    awaitTask(locale->setLocale(AppLocale::ru));
    EXPECT_EQ(closeLabel(), QStringLiteral("Закрыть"));
    EXPECT_EQ(AppLocalizations::of(page()).language(), Language::ru);
    EXPECT_EQ(told, QList<Language>{Language::ru});
    // Exactly one event, so the page's texts are not built twice for one choice.
    EXPECT_EQ(languageEvents.count, 1);
    EXPECT_EQ(window.windowTitle(), "Quillbay");
}

TEST_F(AppFrameTest, TheSystemLanguageIsFollowedWhenSupportedAndEnglishOtherwise)
{
    // The list is in the user's order of preference. French has no texts here, so alone it falls
    // back to English; followed by Russian, the second entry is taken.
    struct Row {
        QStringList system;
        Language expected;
    };
    fill();
    for (const Row& row : {Row{{"fr-FR"}, Language::en}, Row{{"fr-FR", "ru-RU"}, Language::ru}}) {
        SCOPED_TRACE(row.system.join(' ').toStdString());
        // A fresh view in each turn, since the languages are read as it is built. It goes at the
        // end of the turn, before the row its function refers to and long before the window.
        LarkMoorApp view(&window,
                         {.languages = [&] { return row.system; }, .brightness = [] { return Brightness::dark; }});
        EXPECT_EQ(view.localizations().language(), row.expected);
    }
}

TEST_F(AppFrameTest, TheSystemModeFollowsThePlatformsBrightness)
{
    Brightness platform = Brightness::light;
    // Stored before fill(), so the container already finds it when it is set up. The value 0 makes
    // the view follow the platform, as the checks below show.
    awaitTask(preferences->setInt("theme_mode", 0));
    fill();
    // Built by hand instead of with start(), whose brightness is a fixed copy; this function reads
    // the variable, so a later change is seen.
    app = new LarkMoorApp(&window,
                          {.languages = [] { return QStringList{"en"}; }, .brightness = [&] { return platform; }});
    // target() is the theme being moved to, so it can be compared without waiting for a blend to
    // finish.
    EXPECT_EQ(maybeScopeOf<ThemeScope>(app)->target(), app->lightTheme());
    platform = Brightness::dark;
    QEvent change(QEvent::ThemeChange);
    // Changing the variable alone tells no one; the event on the window makes the view ask again.
    // It is delivered before sendEvent() returns, so no flush is needed.
    QCoreApplication::sendEvent(&window, &change);
    EXPECT_EQ(maybeScopeOf<ThemeScope>(app)->target(), app->darkTheme());
}

} // namespace
} // namespace qb
