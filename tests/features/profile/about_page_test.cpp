// The About page in the shell: the licences, the version tile's copy and knock, the updates entry, the
// debug group's tiles and the contact door, driven through the widgets.
#include "core/app/config/app_build.h"
#include "core/app/config/app_config.h"
#include "core/app/config/app_environment.h"
#include "core/app/config/debug_access.h"
#include "core/app/config/license_registry.h"
#include "core/app/config/missing_asset_error.h"
#include "core/app/config/pill_lift_scope.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/router/routes.h"
#include "core/app/updates/updates_scope.h"
#include "core/data/sources/remote/mock/mock_contract.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/process_service.h"
#include "core/widgets/scroll/screen_header_back_button.h"
#include "core/widgets/skin_tap_target.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_menu_row.h"
#include "desktop_kit/kit_menu_view.h"
#include "features/profile/screens/about/about_content.h"
#include "features/profile/screens/about/debug_group.h"
#include "features/profile/screens/about/license_text_content.h"
#include "features/profile/screens/about/licenses_content.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_door.h"
#include "support/await_task.h"
#include "support/borrowed.h"
#include "support/platform/recording_share_sheet.h"
#include "support/platform/recording_url_opener.h"
#include "support/recording_haptics.h"
#include "support/shell/shell_fixture.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/fake_updater.h"
#include "support/ui/shown_toasts.h"
#include "support/ui/tab_round.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QStyleHints>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Opens the profile tab of a real shell, walks to the About page through its door and reads the
// outcome back from the widgets, the stored preferences and the recording doubles for haptics,
// links and sharing. Whatever the page reads while it is built, such as the debug flag, the
// container or the updater, is settled before openAbout; a licence registry must be in place
// before openLicenses. Time belongs to the host: press and longPress advance it themselves, so
// animations and deferred work have run before the next check. Tests that go round a loop with a
// new page delete the shell at the end of the round.
constexpr int kAboutWide = 1280;

// The shared licence registry holds these entries while it lives, and what it held before after.
class LicensesInRegistry {
public:
    // A missing list stands for a registry that throws when it is read, while an empty list stands
    // for one that reads well and yields nothing; the error state test needs both. The old
    // registry is saved in the initializer list, before the body replaces it.
    explicit LicensesInRegistry(std::optional<QList<LicenseEntry>> entries) : _saved(LicenseRegistry::shared())
    {
        // Starting from a blank registry keeps entries registered earlier in the process out of
        // the expected names and counts.
        LicenseRegistry::shared() = LicenseRegistry();
        // The source is called later, when the page reads the registry, so the lambda carries its
        // own copy of the entries instead of a reference to the parameter, which is gone by then.
        if (entries)
            LicenseRegistry::shared().addLicense([entries = *entries] { return entries; });
        else
            LicenseRegistry::shared().addLicense(
                []() -> QList<LicenseEntry> { throw MissingAssetError(QStringLiteral(":/assets/fonts/OFL.txt")); });
    }
    // Puts back the whole saved copy, so two of these must not overlap unless the later one ends
    // first; otherwise the registry would end up with the other's entries.
    ~LicensesInRegistry() { LicenseRegistry::shared() = _saved; }

private:
    LicenseRegistry _saved;
};

// The text depends on nothing but the paragraph count, so two calls with the same arguments give
// equal entries and a test can compare a group with freshly built ones. The paragraphs are
// numbered from 0: a count of 3 gives paragraphs 0, 1 and 2.
LicenseEntry licence(QStringList packages, int paragraphs = 1)
{
    QList<LicenseParagraph> text;
    for (int i = 0; i < paragraphs; ++i)
        text.append({.text = QStringLiteral("Paragraph %1 of the licence, long enough to wrap across a line or two "
                                            "when the column is narrow: permission is hereby granted.")
                                 .arg(i)});
    return {std::move(packages), text};
}

class AboutPage : public Shell {
protected:
    // The fixture's members are built before this body runs, so the debug flag already exists when
    // it enters the container, and the page, built later by openAbout, finds all three values in
    // place.
    AboutPage()
    {
        dependencies->debugAccess.set(debug);
        dependencies->appVersion.set(QStringLiteral("1.4.0 (12)"));
        config.supportEmail = QStringLiteral("help@quillbay.test");
    }

    // The About page, opened from its door on the profile tab, under an updates scope.
    AboutContent& openAbout(std::shared_ptr<AppUpdater> updater = std::make_shared<FakeUpdater>())
    {
        // A null updater is a valid argument: it stands for a build that cannot update itself, and
        // the page then has no updates tile. The fixture keeps the controller too, next to the
        // scope that receives it.
        updates = makeController<UpdatesStateController>(std::move(updater));
        // The scope has to be on the host before the shell opens, as the page looks for the
        // updates state while it is built.
        new UpdatesScope(&host, updates);
        open(kAboutWide, ShellTab::profile);
        ProfileRoot* root = shell->findChild<ProfileRoot*>();
        press(root->door(Routes::profileAbout));
        AboutContent* about = topPage()->findChild<AboutContent*>();
        // A fatal assertion needs a function that returns void, so a helper returning a reference
        // can do no more than record the failure here.
        EXPECT_NE(about, nullptr);
        return *about;
    }

    // Runs the world in another environment than the mock one the screen host gives: a container of
    // its own, without a scenario controller.
    void runInProduction()
    {
        // The old scope goes before the new one is added, leaving the host with a single direct
        // child of this type. The search stays on direct children so that a scope deeper in the
        // tree is not taken by mistake.
        delete host.findChild<DependencyInherited*>(QString(), Qt::FindDirectChildrenOnly);
        // The new container gets the same stores as the old one, so drafts and preferences a test
        // writes through the fixture are the ones the page sees. Call this before openAbout, since
        // a page already built has read the mock container.
        auto production = std::make_shared<Dependencies>();
        production->localStorage.set(preferences);
        production->tokenStorage.set(tokens);
        production->httpFactory.set(factory);
        production->api.set(sharedApi());
        production->cacheDatabase.set(database);
        production->networkCache.set(cache);
        production->draftStore.set(drafts);
        production->localTraces.set(borrowed(traces));
        production->environment.set(AppEnvironment::production);
        production->links.set(links);
        production->debugAccess.set(debug);
        // The fixture's own pointer follows, so that later code going through it reaches the
        // container the host now shows.
        dependencies = production;
        new DependencyInherited(&host, production);
    }

    SpaceNavigator& profileSpace() const { return space(ShellTab::profile); }
    // Looks the stack up afresh on each call, so the result goes stale after a push or a pop and
    // should be asked for again. The stack must hold at least one page.
    QWidget* topPage() const { return profileSpace().pages()->value()->last()->widget(); }
    QString topKey() const { return profileSpace().pages()->value()->last()->key(); }

    // The half second after the click lets a page transition, a menu or a toast settle; the checks
    // that follow rely on it.
    void press(QWidget* widget)
    {
        input.click(widget);
        host.time().advance(500ms);
    }

    void longPress(QWidget* widget)
    {
        // The press is sent in host coordinates, so the widget's centre is mapped first. The
        // widget must be laid out and in view.
        const QPoint at = widget->mapTo(&host, widget->rect().center());
        input.press(at);
        // Holds just past the platform's own threshold: with an interval of 800 ms the button
        // stays down for 850 ms. Taking the interval from the style hints keeps the helper right
        // on platforms with another value.
        host.time().advance(std::chrono::milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval()) +
                            50ms);
        input.release(at);
        // Longer than the 300 ms the debug group takes to shrink, so its height is final when this
        // returns.
        host.time().advance(400ms);
    }

    // Two knocks in a row, as two long presses give.
    void unlockDebug()
    {
        // Knocks on the flag itself instead of the tile, so it works before a page exists and no
        // host time passes between the two. Tests call it ahead of openAbout to have the group
        // shown from the start. A second call would lock the group again.
        awaitTask(debug->knock());
        awaitTask(debug->knock());
        ASSERT_TRUE(debug->value());
    }

    LicensesContent& openLicenses(AboutContent& about)
    {
        press(about.licenses());
        // Adds to the wait inside press, so a full second passes between the click and the first
        // look at the list.
        host.time().advance(500ms);
        auto* list = topPage()->findChild<LicensesContent*>();
        EXPECT_NE(list, nullptr);
        return *list;
    }

    static QStringList namesOf(const LicensesContent& list)
    {
        // Sorts a copy by vertical position, so the names come back in the order they stand on the
        // screen, whatever order the list keeps its rows in.
        QList<LicenseRow*> rows = list.rows();
        std::sort(rows.begin(), rows.end(), [](LicenseRow* a, LicenseRow* b) { return a->y() < b->y(); });
        QStringList names;
        for (const LicenseRow* row : std::as_const(rows))
            names.append(row->group().packageName);
        return names;
    }

    // The match is exact and case sensitive, so "ab" and "AB" are different rows. It returns null
    // when no row has the name, and it is worth calling again after the list may have rebuilt its
    // rows, as on a change of language.
    static LicenseRow* rowOf(const LicensesContent& list, const QString& name)
    {
        for (LicenseRow* row : list.rows())
            if (row->group().packageName == name)
                return row;
        return nullptr;
    }

    // The menu row titled `title` of the open menu.
    KitMenuRow* menuRow(const DebugSelectTile& tile, const QString& title) const
    {
        // Null while the menu is closed or has no view yet, so the tile has to be pressed first.
        if (!tile.menu() || !tile.menu()->view())
            return nullptr;
        for (KitMenuRow* row : tile.menu()->view()->rows())
            if (row->accessibleText() == title)
                return row;
        return nullptr;
    }

    // Runs the whole choice: opens the menu, presses the row, lets the store finish its writes and
    // lets the menu close, so a test may read the preferences straight after. When the row is
    // missing the assertion leaves this helper alone, and the calling test goes on.
    void choose(DebugSelectTile& tile, const QString& title)
    {
        press(&tile);
        KitMenuRow* row = menuRow(tile, title);
        ASSERT_NE(row, nullptr) << title.toStdString();
        press(row);
        drainStore();
        host.time().advance(500ms);
    }

    // Each double is declared ahead of the override made from it. Members are destroyed in reverse
    // order, so the override is gone before the object it was given; swapping a pair would break
    // that.
    AppConfig config = AppConfig::fallback();
    ServiceOverride<AppConfig> configured{config};
    RecordingHaptics haptics;
    ServiceOverride<Haptics> feeling{haptics};
    RecordingUrlOpener urls;
    ServiceOverride<UrlOpener> opening{urls};
    RecordingShareSheet shares;
    ServiceOverride<ShareSheet> sharing{shares};
    // Built on the base fixture's preferences, which exist by now because base members are
    // constructed first.
    std::shared_ptr<DebugAccess> debug = std::make_shared<DebugAccess>(preferences);
    // Empty until openAbout fills it, and replaced when a test opens the page again.
    std::shared_ptr<UpdatesStateController> updates;
};

TEST_F(AboutPage, LicencesAreGroupedByPackageAndSortedWithAsciiCapitalsFolded)
{
    // Registry order scrambled; an entry naming two packages stands in both groups.
    LicensesInRegistry registry(QList<LicenseEntry>{
        licence({"b"}), licence({"Zlib"}), licence({"ab", "qcoro"}), licence({"abc"}), licence({"aB"}),
        licence({"_tools"}), licence({"AB"}), licence({"Ab"}), licence({"B"}), licence({"Ärger"}), licence({"qcoro"})});
    AboutContent& about = openAbout();
    LicensesContent& list = openLicenses(about);

    // Comparison folds A to Z into small letters first, so "AB", "Ab", "aB" and "ab" tie and stand
    // together ahead of "abc". The tie is broken by the raw characters, where A (65) comes before
    // a (97). The underscore (95) sorts before a (97), which it would not do against capitals. The
    // letter Ä (196) is not ASCII, is left unfolded and lands after z (122).
    EXPECT_EQ(namesOf(list),
              QStringList({"_tools", "AB", "Ab", "aB", "ab", "abc", "B", "b", "qcoro", "Zlib", "Ärger"}));
    const LicenseRow* both = rowOf(list, "qcoro");
    ASSERT_NE(both, nullptr);
    // Inside a group the registry order stays: the entry shared with "ab" was registered before
    // the one for "qcoro" alone.
    EXPECT_EQ(both->group().entries, QList<LicenseEntry>({licence({"ab", "qcoro"}), licence({"qcoro"})}));
    EXPECT_EQ(rowOf(list, "ab")->group().entries, QList<LicenseEntry>{licence({"ab", "qcoro"})});
}

// One package of the table: how many licences it has, and the label expected in each language. An
// empty label means that the row shows no count.
struct CountRow {
    int entries;
    std::optional<QString> english;
    std::optional<QString> russian;
};

TEST_F(AboutPage, ARowCountsItsLicencesOnlyWhenThereAreSeveralInEitherLanguage)
{
    // The counts are picked for the Russian plural forms: 3, 5 and 21 each take a different one.
    // 21 takes the form used for one, yet its count is still shown, because the label is left out
    // for a single licence and not for a singular form.
    const QList<CountRow> table = {
        {1, std::nullopt, std::nullopt},
        {3, "3 licenses", "3 лицензии"},
        {5, "5 licenses", "5 лицензий"},
        {21, "21 licenses", "21 лицензия"},
    };
    QList<LicenseEntry> entries;
    // Each package is named after its count, padded to two digits, giving "package01" to
    // "package21". The paragraph count grows with i, so no two entries of a package are equal:
    // "package03" gets texts of one, two and three paragraphs. In all 30 entries are registered.
    for (const CountRow& row : table)
        for (int i = 0; i < row.entries; ++i)
            entries.append(licence({QStringLiteral("package%1").arg(row.entries, 2, 10, QLatin1Char('0'))}, i + 1));
    LicensesInRegistry registry(entries);
    LicensesContent& list = openLicenses(openAbout());

    const auto name = [](const CountRow& row) {
        return QStringLiteral("package%1").arg(row.entries, 2, 10, QLatin1Char('0'));
    };
    for (const CountRow& row : table) {
        const LicenseRow* shown = rowOf(list, name(row));
        ASSERT_NE(shown, nullptr) << row.entries;
        EXPECT_EQ(shown->count(), row.english) << row.entries;
    }
    // The language changes while the list is open, so this also shows that the labels follow
    // without leaving the page. The rows are looked up again afterwards instead of being kept.
    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    host.time().advance(100ms);
    for (const CountRow& row : table)
        EXPECT_EQ(rowOf(list, name(row))->count(), row.russian) << row.entries;
}

TEST_F(AboutPage, AnEmptyOrFailingRegistryShowsTheErrorStateWhoseRetryReadsAgain)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "empty");
        std::optional<LicensesInRegistry> registry;
        // An empty list and a throwing source have to end in the same failure phase, though only
        // the second raises an error.
        registry.emplace(fails ? std::nullopt : std::optional(QList<LicenseEntry>{}));
        AboutContent& about = openAbout();
        LicensesContent& list = openLicenses(about);
        EXPECT_EQ(list.phases()->phase(), StatePhase::failure);
        auto* error = qobject_cast<ErrorState*>(list.phases()->child());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->accessibleText(), "Couldn't load licenses");

        // The first override is taken back before the second is made, so what the second one saves
        // is the original registry and not the failing one.
        registry.reset();
        registry.emplace(QList<LicenseEntry>{licence({"Source Code Pro"})});
        // Activates the pressable inside the error state directly, with no pointer. The same list
        // object must then show the new entry, which proves that the retry reads the registry
        // again and does not reuse the first answer.
        error->findChild<KitPressable*>()->activate();
        host.time().advance(500ms);
        EXPECT_EQ(namesOf(list), QStringList{"Source Code Pro"});
        // The next round calls openAbout again and needs a new shell, not a second one beside the
        // old.
        delete shell.data();
    }
}

TEST_F(AboutPage, TheLongestLicenceBuildsParagraphsOnlyAroundTheViewport)
{
    // Both licences of "Qt" open as one text page, which is why the row count below includes a
    // divider; "fmt" is a separate row of the list and adds nothing to it.
    LicensesInRegistry registry(QList<LicenseEntry>{licence({"Qt"}, 1500), licence({"Qt"}, 40), licence({"fmt"})});
    LicensesContent& list = openLicenses(openAbout());
    press(rowOf(list, "Qt")->area());
    EXPECT_EQ(topKey(), "license-Qt");
    auto* text = topPage()->findChild<LicenseTextContent*>();
    ASSERT_NE(text, nullptr);

    // The heading, 1500 paragraphs, the divider, 40 paragraphs and the end.
    EXPECT_EQ(text->rows()->count(), 1 + 1500 + 1 + 40 + 1);
    // Comes to 105, against 1543 rows in all, so a page that built every paragraph would fail by a
    // wide margin.
    const int bound = 3 * 700 / 20;
    // Without this a page that built no rows at all would pass the upper bound.
    EXPECT_GT(text->rows()->liveCount(), 0);
    EXPECT_LE(text->rows()->liveCount(), bound);
    // The same ceiling has to hold after a long jump: rows left behind must be let go, or the
    // count would grow with the distance scrolled.
    text->jumpTo(20'000);
    host.time().advance(500ms);
    EXPECT_LE(text->rows()->liveCount(), bound);
    EXPECT_EQ(text->rows()->widgetFor("0.0"), nullptr) << "the first paragraph has gone with the scroll";
}

// Back from a licence text gives the focus to the row that opened it, with the ring only after a key: not
// to the list's own Back.
TEST_F(AboutPage, BackFromALicenceTextGivesTheFocusToItsRowWithTheRingOnlyAfterAKey)
{
    LicensesInRegistry registry(QList<LicenseEntry>{licence({"Qt"}), licence({"fmt"})});
    LicensesContent& list = openLicenses(openAbout());
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "by Enter" : "by clicks");
        // Activates a control in one of two ways. The key round gives it focus with the Tab
        // reason, as real tabbing would, and then sends Return; the click round leaves focus to
        // the click itself. Both wait the same half second.
        const auto work = [&](QWidget* control) {
            if (byKeys) {
                control->setFocus(Qt::TabFocusReason);
                input.key(Qt::Key_Return);
                host.time().advance(500ms);
            } else {
                press(control);
            }
        };
        // This pointer is compared with the focus after the return, so the test also requires the
        // row's widget to outlive the visit to the text page.
        TappableArea* row = rowOf(list, "fmt")->area();
        work(row);
        ASSERT_EQ(topKey(), "license-fmt");
        auto* back = topPage()->findChild<ScreenHeaderBackButton*>();
        ASSERT_TRUE(back);
        work(&back->target());
        host.time().advance(500ms);
        // Makes sure that the text page has really closed before the focus is judged.
        ASSERT_NE(topKey(), "license-fmt");
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, row) << (focus ? focus->metaObject()->className() : "nothing focused");
        // Focus returns in both rounds, but the ring tells them apart: it shows after Return and
        // stays hidden after a click.
        EXPECT_EQ(KeyboardFocus::shownOn(row), byKeys);
    }
}

// How far down its viewport the text page's rows reach.
int filledTo(LicenseTextContent& text)
{
    // Finds the lowest bottom edge among the visible rows, measured from the top of the page. A
    // row at 780 that is 40 high gives 820, which fills a page 800 high. It is 0 when there are no
    // rows, and a gap between rows goes unnoticed.
    int bottom = 0;
    for (const LicenseBlockRow* row : text.findChildren<LicenseBlockRow*>()) {
        // Rows that are built but hidden cover nothing on the screen, so they do not count.
        if (row->isVisibleTo(&text))
            bottom = std::max(bottom, row->mapTo(&text, QPoint(0, row->height())).y());
    }
    return bottom;
}

TEST_F(AboutPage, TheLicenceTextFillsItsViewportOnItsFirstFrameInBothLayouts)
{
    // The detail pane of a wide window, and one stack.
    for (const int width : {1280, 560}) {
        SCOPED_TRACE(width);
        LicensesInRegistry registry(QList<LicenseEntry>{licence({"Qt"}, 300)});
        AboutContent& about = openAbout();
        // The page opens wide and is resized before the list is entered, so the licence text is
        // built in the layout under test.
        host.resize(width, 800);
        host.time().advance(500ms);
        press(rowOf(openLicenses(about), "Qt")->area());
        auto* text = topPage()->findChild<LicenseTextContent*>();
        ASSERT_NE(text, nullptr);
        // Guards the next check, which a page of height 0 would pass without a single row.
        ASSERT_GT(text->height(), 500);
        EXPECT_GE(filledTo(*text), text->height());
        delete shell.data();
    }
}

TEST_F(AboutPage, TheVersionTileCopiesTheFullHashAndTwoLongPressesToggleTheDebugGroup)
{
    AboutContent& about = openAbout();
    press(about.version());
    // The tile shows the short form of the hash while the clipboard must get all 40 characters.
    const QString commit = AppBuild::current().commit;
    EXPECT_EQ(commit.size(), 40);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), commit);
    EXPECT_EQ(shownToasts(&about), QStringList{plainToast("Build hash copied")});
    EXPECT_TRUE(about.version()->line()->text().startsWith(AppBuild::current().shortCommit()));

    // Emptied so that the check for empty text further down can tell a long press from a click:
    // had the press copied too, the hash would be back.
    QGuiApplication::clipboard()->clear();
    // One knock alone changes nothing and gives no haptic.
    longPress(about.version());
    EXPECT_FALSE(about.debug()->shown());
    EXPECT_FALSE(debug->value());
    EXPECT_TRUE(haptics.performed.isEmpty());
    // The second knock still falls within the time allowed for a pair, even with the waits inside
    // longPress added.
    host.time().advance(1s);
    longPress(about.version());
    EXPECT_TRUE(about.debug()->shown());
    EXPECT_TRUE(about.debug()->isVisible());
    EXPECT_GT(about.debug()->height(), 200);
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::lightImpact});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString()) << "a long press does not copy";

    // The pair that opened the group is used up, so this knock starts a new count. The one after
    // the 3.1 s wait comes too late to complete it and becomes a first knock itself; the manual
    // press below is its second and hides the group.
    longPress(about.version());
    host.time().advance(3100ms);
    longPress(about.version());
    EXPECT_TRUE(about.debug()->shown()) << "knocks 3.1 s apart are no pair";
    QGuiApplication::clipboard()->clear();
    // The group shrinks over 300 ms from the moment the knock lands.
    const int full = about.debug()->height();
    // longPress is no use here, because its waits outlast the 300 ms shrink and the height in
    // between would never be seen.
    const QPoint at = about.version()->mapTo(&host, about.version()->rect().center());
    input.press(at);
    // The knock lands at the interval, so the extra 150 ms stop halfway through the shrink, where
    // the height must lie strictly between 0 and the full one.
    host.time().advance(std::chrono::milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval()) + 150ms);
    EXPECT_FALSE(about.debug()->shown());
    EXPECT_GT(about.debug()->height(), 0);
    EXPECT_LT(about.debug()->height(), full);
    input.release(at);
    host.time().advance(400ms);
    EXPECT_EQ(about.debug()->height(), 0);
    // Five long presses have been made but two haptics given: the feedback belongs to the toggle
    // and not to the knock.
    EXPECT_EQ(haptics.performed.size(), 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

// A step of the updates story. The first field merely names the step in failure messages.
struct UpdatesRow {
    const char* scripted;
    QString title;
    QString details;
};

TEST_F(AboutPage, TheUpdatesTileShowsTheUpdatesStateAndOffersItsNextStep)
{
    // Kept by the test as well as the page, so its answers can be changed between presses of the
    // same tile.
    auto updater = std::make_shared<FakeUpdater>();
    AboutContent& about = openAbout(updater);
    UpdatesTile* tile = about.updates();
    ASSERT_NE(tile, nullptr);
    const auto expect = [&](const UpdatesRow& row) {
        EXPECT_EQ(tile->title(), row.title) << row.scripted;
        EXPECT_EQ(tile->details(), row.details) << row.scripted;
    };
    expect({"idle", "Check for updates", "1.4.0"});

    press(tile);
    expect({"no offer", "You're up to date", "1.4.0"});

    // The tile stays pressable after an answer or a failure, and each press starts a new check.
    updater->checkHasABug = true;
    press(tile);
    expect({"failed check", "Couldn't update", "1.4.0"});

    updater->checkHasABug = false;
    updater->offer = UpdateOffer{.version = QStringLiteral("1.5.0"), .releaseNotes = {}};
    // One press runs the check and goes straight on to the download. The download reports 35 and
    // then waits on the held result, so the tile rests at "35%" for as long as the test needs.
    updater->progress = {35};
    updater->held = SharedResult<void>::create();
    press(tile);
    expect({"downloading", "Downloading update", "35%"});
    EXPECT_TRUE(tile->busy());
    // Earlier presses have already raised the count, so it is compared with its value at this
    // moment and not with a fixed number.
    const int checks = updater->checks;
    press(tile);
    EXPECT_EQ(updater->checks, checks) << "no press while it runs";

    updater->held->resolve();
    host.time().advance(100ms);
    expect({"ready", "Restart to update", "1.5.0"});
    EXPECT_FALSE(tile->busy());
    // With the download done the same tile restarts the app instead of checking again.
    press(tile);
    EXPECT_EQ(updater->restarts, 1);
}

// An updater whose check answers only when the test lets it.
class HeldCheckUpdater final : public AppUpdater {
public:
    QString currentVersion() const override { return QStringLiteral("1.4.0"); }
    // Counts the call before it waits, so a second check would show in the count even while the
    // gate is shut. Once let through it reports no offer, which the tile shows as being up to
    // date.
    QCoro::Task<std::optional<UpdateOffer>> check() override
    {
        ++checks;
        co_await *gate;
        co_return std::nullopt;
    }
    // Ends without yielding any progress; with no offer from the check there is nothing to
    // download.
    QCoro::AsyncGenerator<int> download() override { co_return; }
    QCoro::Task<> updateAndRestart() override { co_return; }

    // Exists from construction, so the test can resolve it at any point after the press.
    std::shared_ptr<SharedResult<void>> gate = SharedResult<void>::create();
    int checks = 0;
};

TEST_F(AboutPage, WhileACheckRunsTheTileShowsTheLoaderAndTakesNoPress)
{
    auto updater = std::make_shared<HeldCheckUpdater>();
    AboutContent& about = openAbout(updater);
    UpdatesTile* tile = about.updates();
    ASSERT_NE(tile, nullptr);
    press(tile);
    EXPECT_EQ(tile->title(), "Checking for updates");
    EXPECT_EQ(tile->details(), "1.4.0");
    EXPECT_TRUE(tile->busy());
    EXPECT_NE(tile->findChild<WaveformLoader*>(), nullptr);
    EXPECT_TRUE(accessibleNodeOf(&host, tile).state.busy);
    // Its effect is judged after the gate opens, when the count must still be 1.
    press(tile);

    updater->gate->resolve();
    host.time().advance(100ms);
    EXPECT_EQ(updater->checks, 1) << "a press while checking starts nothing";
    EXPECT_EQ(tile->title(), "You're up to date");
    EXPECT_EQ(tile->findChild<WaveformLoader*>(), nullptr);
}

TEST_F(AboutPage, WithoutAnUpdaterThereIsNoUpdatesTile)
{
    AboutContent& about = openAbout(nullptr);
    EXPECT_EQ(about.updates(), nullptr);
    // Searches the tree as well as asking the accessor, so a tile that was built but not handed
    // out would be noticed.
    EXPECT_FALSE(about.findChild<UpdatesTile*>());
}

TEST_F(AboutPage, InProductionTheScenarioTileOnlyShowsTheStoredScenario)
{
    // Written to the preferences that both containers share, so the choice is still there after
    // the switch to production.
    awaitTask(MockScenarioX::write(*preferences, MockScenario::quiet));
    unlockDebug();
    runInProduction();
    AboutContent& about = openAbout();
    DebugSelectTile* scenario = about.debug()->scenario();
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->value(), "quiet");
    EXPECT_EQ(scenario->subtitle(), "only in the mock environment");
    EXPECT_FALSE(scenario->hasChevron());
    EXPECT_FALSE(scenario->isEnabled());
    // Clicks the disabled tile all the same, to show that the click opens no menu.
    press(scenario);
    EXPECT_FALSE(scenario->menuController()->isOpen());
}

TEST_F(AboutPage, SwitchingTheEnvironmentWipesTracesAndAsksForARestartUntilSwitchedBack)
{
    // Unlocking before the switch works because the new container receives the same debug flag.
    unlockDebug();
    runInProduction();
    AboutContent& about = openAbout();
    DebugSelectTile* environment = about.debug()->environment();
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->value(), "production");
    EXPECT_EQ(environment->subtitle(), std::nullopt);

    for (const char* chosen : {"mock", "production"}) {
        SCOPED_TRACE(chosen);
        // A draft and a trace owner are planted anew in each round, so each switch has to wipe
        // them by itself and cannot pass on what the round before removed.
        awaitTask(drafts->save(QStringLiteral("friend-1"), JsonValue{{"text", "a draft"}}));
        awaitTask(preferences->setString(QStringLiteral("traces.owner"), QStringLiteral("me")));
        choose(*environment, chosen);
        EXPECT_EQ(preferences->getString(QStringLiteral("app.environment")), chosen);
        EXPECT_EQ(environment->value(), chosen);
        EXPECT_FALSE(awaitTask(drafts->load(QStringLiteral("friend-1"))).has_value());
        EXPECT_EQ(preferences->getString(QStringLiteral("traces.owner")), std::nullopt);
    }
    // The note compares the stored environment with the running one. After mock and back to
    // production the two agree again, so there is nothing to restart for; the next choice of mock
    // makes them differ.
    EXPECT_EQ(environment->subtitle(), std::nullopt);
    choose(*environment, "mock");
    EXPECT_EQ(environment->subtitle(), "restart to apply");

    // The current value only closes the menu.
    awaitTask(drafts->save(QStringLiteral("friend-1"), JsonValue{{"text", "kept"}}));
    // Choosing the value already stored is no switch, so the draft saved just before has to
    // survive.
    choose(*environment, "mock");
    EXPECT_FALSE(environment->menuController()->isOpen());
    EXPECT_TRUE(awaitTask(drafts->load(QStringLiteral("friend-1"))).has_value());
}

TEST_F(AboutPage, ThePillLiftTileSetsTheModeTheSelectorsFollow)
{
    unlockDebug();
    AboutContent& about = openAbout();
    DebugSelectTile* tile = about.debug()->pillLift();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->value(), "by place");
    choose(*tile, "contained");
    // Checks the mode held by the scope as well as the label on the tile, as the label alone would
    // not show that the choice reached anyone else.
    EXPECT_EQ(PillLiftScope::controllerOf(tile).value(), PillLiftMode::contained);
    EXPECT_EQ(tile->value(), "contained");
}

TEST_F(AboutPage, TheLabDoorsPushTheirPagesOnTheProfileSpace)
{
    unlockDebug();
    press(openAbout().debug()->vibeLab());
    EXPECT_EQ(topKey(), "vibeLab");
    // Back to the About page, whose other door opens the other lab.
    press(shell->findChild<ProfileRoot*>()->door(Routes::profileAbout));
    ASSERT_EQ(topKey(), "profileAbout");
    // The page is looked up again because the first one may be gone after the visit to the lab.
    press(topPage()->findChild<AboutContent*>()->debug()->statesLab());
    EXPECT_EQ(topKey(), "statesLab");
}

TEST_F(AboutPage, TheExportSharesTheWrittenContractAndAFailedMailOpenSaysSo)
{
    unlockDebug();
    AboutContent& about = openAbout();
    press(about.debug()->contractExport());
    ASSERT_EQ(shares.files().size(), 1);
    const RecordingShareSheet::SharedFile& shared = shares.files().first();
    EXPECT_EQ(shared.mediaType, "text/markdown");
    EXPECT_EQ(shared.fileName, "lark_moor_mock_api_contract.md");
    EXPECT_TRUE(shared.path.endsWith("/lark_moor_mock_api_contract.md"));
    // Reads the file that was handed over, so an export that shared a path without writing the
    // contract to it would fail.
    QFile written(shared.path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), MockContract::markdown(config.apiOrigin.toString() + "/api"));

    // The opener now reports failure. The address is still recorded, which shows that opening was
    // tried before the toast appeared.
    urls.answer = false;
    press(about.contact());
    EXPECT_EQ(urls.opened(), QList<QUrl>{QUrl(QStringLiteral("mailto:help@quillbay.test"))});
    EXPECT_EQ(about.contact()->value(), "help@quillbay.test");
    EXPECT_EQ(shownToasts(&about), QStringList{destructiveToast("Couldn't open mail")});
}

// One expected stop of the Tab order, with the role and name a screen reader gets for it.
struct AccessibleStop {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
};

TEST_F(AboutPage, EveryTileIsATabStopInReadingOrderAndSaysWhatItIs)
{
    unlockDebug();
    AboutContent& about = openAbout();
    DebugGroup& group = *about.debug();
    // The build line differs from build to build, so the expected name is put together with the
    // tile's own function.
    const QString version = "Version, 1.4.0 (12), " + VersionTile::buildLine(Language::en);
    // The tiles' values and notes are part of their names. The page runs in the mock environment
    // while the environment tile reads production, hence its restart note; the scenario tile
    // carries no note here because the mock environment is the running one.
    const QList<AccessibleStop> table = {
        {about.contact(), QAccessible::Button, "Contact us, help@quillbay.test"},
        {about.licenses(), QAccessible::Button, "Open source licenses"},
        {about.version(), QAccessible::Button, version},
        {about.updates(), QAccessible::Button, "Check for updates, 1.4.0"},
        {group.environment(), QAccessible::ButtonMenu, "Environment, production, restart to apply"},
        {group.scenario(), QAccessible::ButtonMenu, "Scenario, lived"},
        {group.pillLift(), QAccessible::ButtonMenu, "Pill lift, by place"},
        {group.vibeLab(), QAccessible::Button, "Vibe lab"},
        {group.statesLab(), QAccessible::Button, "States lab"},
        {group.contractExport(), QAccessible::Button, "Export mock API contract"},
    };
    // The first stop is focused by hand and the rest are reached by Tab, so the expected order
    // starts with the contact tile.
    table.first().widget->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached{table.first().widget};
    reached.append(tabRound(input, int(table.size())));
    // Fatal, since the loop below indexes the reached widgets by the table's positions.
    ASSERT_GE(reached.size(), table.size());
    for (qsizetype i = 0; i < table.size(); ++i) {
        const AccessibleNode node = accessibleNodeOf(&host, table[i].widget);
        SCOPED_TRACE(table[i].name.toStdString());
        EXPECT_EQ(reached[i], table[i].widget);
        EXPECT_EQ(node.role, table[i].role);
        EXPECT_EQ(node.name, table[i].name);
        EXPECT_FALSE(node.state.disabled);
    }

    // The version tile's long press is an action of its own: two of them hide the group.
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(about.version());
    ASSERT_TRUE(tile && tile->actionInterface());
    EXPECT_TRUE(tile->actionInterface()->actionNames().contains("Long press"));
    tile->actionInterface()->doAction("Long press");
    host.time().advance(100ms);
    tile->actionInterface()->doAction("Long press");
    host.time().advance(500ms);
    EXPECT_FALSE(group.shown());
}

TEST_F(AboutPage, OutsideTheMockEnvironmentTheScenarioTileIsAnnouncedDisabled)
{
    unlockDebug();
    runInProduction();
    AboutContent& about = openAbout();
    // The reason for being disabled is part of the name, so a listener learns it without seeing
    // the tile.
    const AccessibleNode node = accessibleNodeOf(&host, about.debug()->scenario());
    EXPECT_EQ(node.role, QAccessible::ButtonMenu);
    EXPECT_EQ(node.name, "Scenario, lived, only in the mock environment");
    EXPECT_TRUE(node.state.disabled);
}

TEST_F(AboutPage, ASelectTilesMenuIsWalkedByKeysAndEscapeGivesFocusBack)
{
    unlockDebug();
    AboutContent& about = openAbout();
    DebugSelectTile* tile = about.debug()->pillLift();
    tile->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    host.time().advance(300ms);
    // Fatal, because the menu's view is used directly from here on.
    ASSERT_TRUE(tile->menu() && tile->menu()->view());
    KitMenuView* menu = tile->menu()->view();
    EXPECT_TRUE(accessibleNodeOf(&host, tile).state.expanded);
    const QList<KitMenuRow*>& rows = menu->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(accessibleNodeOf(&host, rows[0]).state.checked) << "by place is the current one";
    EXPECT_FALSE(accessibleNodeOf(&host, rows[1]).state.checked);
    input.key(Qt::Key_Down);
    // The place where the highlight lands first is taken as the baseline, so the test fixes the
    // step of one row down and one back up, not the starting row.
    const auto first = menu->highlighted();
    input.key(Qt::Key_Down);
    EXPECT_EQ(menu->highlighted().second, first.second + 1);
    input.key(Qt::Key_Up);
    EXPECT_EQ(menu->highlighted(), first);

    // Leaving with Escape drops the highlight without choosing: the mode is still the one from
    // before, though the keys had moved through the rows.
    input.key(Qt::Key_Escape);
    host.time().advance(300ms);
    EXPECT_FALSE(tile->menuController()->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), tile);
    EXPECT_EQ(PillLiftScope::modeOf(tile), PillLiftMode::byPlace);
}

TEST_F(AboutPage, LicenceRowsAreButtonsNamedWithTheirCountThatOpenOnEnter)
{
    LicensesInRegistry registry(
        QList<LicenseEntry>{licence({"fmt"}), licence({"Qt"}), licence({"Qt"}), licence({"Qt"}), licence({"zlib"})});
    LicensesContent& list = openLicenses(openAbout());
    const QList<std::pair<QString, QString>> table = {{"fmt", "fmt"}, {"Qt", "Qt, 3 licenses"}, {"zlib", "zlib"}};
    rowOf(list, table.first().first)->area()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached{QApplication::focusWidget()};
    // Two more Tabs after the first row, which must follow the sorted order of the list.
    reached.append(tabRound(input, 2));
    for (qsizetype i = 0; i < table.size(); ++i) {
        TappableArea* area = rowOf(list, table[i].first)->area();
        const AccessibleNode node = accessibleNodeOf(&host, area);
        // Gives null instead of reading past the end when fewer widgets were reached, so a short
        // round fails the comparison cleanly.
        EXPECT_EQ(reached.value(i), area) << i;
        EXPECT_EQ(node.role, QAccessible::Button);
        EXPECT_EQ(node.name, table[i].second);
    }
    rowOf(list, "Qt")->area()->setFocus(Qt::TabFocusReason);
    // Space has to open the row as it would press any button; Return is used on such a row in the
    // test of the focus after Back.
    input.key(Qt::Key_Space);
    host.time().advance(500ms);
    EXPECT_EQ(topKey(), "license-Qt");
}

} // namespace
} // namespace qb
