/*
 * Drives the page navigator through its page list, back requests and static calls, then checks
 * which page widgets live, show, paint and hold the focus. The widgets come from a factory that
 * picks one by the page's name and counts what it makes. Time is faked, so a transition moves on
 * only when a test advances the clock; 400ms is the step the tests use to let one finish. Widgets
 * of removed pages go in a later pass, so tests run deletePendingWidgets before they check that
 * one is gone.
 */
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/process_service.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/platform/fake_motion_settings.h"
#include "toolkit/focus_root.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/navigation/navigator_observer.h"
#include "toolkit/navigation/page_factory.h"
#include "toolkit/navigation/test_pages.h"
#include "toolkit/overlay_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// A label waiting a second before it writes its text: closing its page must end that quietly.
class WaitingLabel : public QLabel {
public:
    // A QCoro task starts at once, so the label is already waiting on the current sleeper when its
    // constructor returns.
    WaitingLabel() { spawnDetached(finishLater(), "waiting label"); }

private:
    QCoro::Task<> finishLater()
    {
        // Taken before the first suspension, while the label surely exists. The coroutine can
        // outlive the label, so after the sleep nothing of it may be touched until this pointer
        // has been checked.
        QPointer self = this;
        co_await Sleeper::current().sleep(1s);
        if (!self)
            co_return;
        setText("done");
    }
};

// Counts its paints: a snapshot of the page paints it at once, outside the window's own repaint.
class PaintCounter : public QWidget {
public:
    explicit PaintCounter(int& paints) : _paints(paints) {}

protected:
    void paintEvent(QPaintEvent*) override { ++_paints; }

private:
    // Refers to the factory's counter, so the count outlasts the widget and is shared by all
    // counters of one factory; the factory must outlive them.
    int& _paints;
};

class LabelFactory : public PageFactory {
public:
    QWidget* createWidget(const AdaptivePage& page) override
    {
        // Counted before the name is looked at, so each call adds one whichever widget it returns.
        ++made;
        if (page.name() == "counted")
            return new PaintCounter(paints);
        if (page.name() == "waiting")
            return new WaitingLabel;
        if (page.name() == "form") {
            auto* form = new QWidget;
            // The layout is installed on the form, so addWidget makes each line edit the form's
            // child. findChildren gives them in the order added, which is what edits[0] and
            // edits[1] rely on below.
            auto* layout = new QVBoxLayout(form);
            layout->addWidget(new QLineEdit);
            layout->addWidget(new QLineEdit);
            return form;
        }
        return new QLabel(page.name());
    }
    int made = 0;
    int paints = 0;
};

class RecordingObserver : public NavigatorObserver {
public:
    void didAdopt(const Pages& pages) override { adopted << pages.size(); }
    QList<qsizetype> adopted;
};

struct Shown {
    // Members are destroyed in reverse order: the window goes first and takes the navigator, its
    // child, with it, while the factory and the fake clock still stand.
    FakeTime time;
    LabelFactory factory;
    QWidget window;
    AppNavigatorWidget* navigator;

    explicit Shown(Pages pages, QList<NavigatorObserver*> observers = {})
    {
        navigator = new AppNavigatorWidget(
            {.navigation = {.pages = std::move(pages)}, .factory = &factory, .observers = std::move(observers)},
            &window);
        navigator->resize(320, 240);
        window.resize(320, 240);
        window.show();
    }
    // Runs before any member is destroyed, so widgets still awaiting deletion go while the factory
    // they came from exists.
    ~Shown() { deletePendingWidgets(); }
    const Pages& pages() const { return *navigator->navigator().pages(); }
    void push(const PagePtr& next)
    {
        // The lambda gets the current list and returns the next one; the last entry is the top
        // page.
        navigator->navigator().change([&](Pages pages) { return pages << next; });
    }
};

TEST(AppNavigatorWidget, KeepsSurvivingWidgetsAndDeletesRemovedOnesAfterTheirExit)
{
    const PagePtr a = testPage("a");
    PagePtr b = testPage("b");
    RecordingObserver observer;
    Shown shown({a}, {&observer});
    QWidget* first = a->widget();
    shown.push(b);
    shown.time.advance(400ms);
    EXPECT_EQ(a->widget(), first);
    EXPECT_EQ(shown.factory.made, 2);
    EXPECT_EQ(observer.adopted, (QList<qsizetype>{1, 2})) << "the first list, then the push";

    QPointer<QWidget> second = b->widget();
    shown.navigator->navigator().pop();
    // Gives up the test's own hold on the page, so how long its widget lives is now up to the
    // navigator.
    b.reset();
    shown.time.advance(100ms);
    // Would delete the widget here if it were already marked for it. At 100ms the exit still runs;
    // the 300ms that follow bring it to 400ms, and only then is the widget gone.
    deletePendingWidgets();
    EXPECT_TRUE(second) << "deleted before its exit transition ended";
    shown.time.advance(300ms);
    deletePendingWidgets();
    EXPECT_FALSE(second);
    EXPECT_EQ(a->widget(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST(AppNavigatorWidget, BackRequestsPopOnlyWhileVisibleAndAskInterceptorsFirst)
{
    FakeTime time;
    LabelFactory factory;
    QStackedWidget tabs;
    tabs.addWidget(new QWidget);
    const PagePtr a = testPage("a"), b = testPage("b");
    auto* navigator = new AppNavigatorWidget({.navigation = {.pages = {a, b}}, .factory = &factory});
    tabs.addWidget(navigator);
    tabs.resize(320, 240);
    tabs.show();

    // The stack shows its first widget, the plain one, so the navigator is hidden and must leave
    // its two pages alone.
    EXPECT_FALSE(navigator->requestBack()) << "a navigator kept hidden in a stack answers back";
    EXPECT_EQ(*navigator->navigator().pages(), (Pages{a, b}));

    tabs.setCurrentIndex(1);
    QStringList asked;
    b->addBackInterceptor([&] {
        asked << "first";
        return false;
    });
    const int closing = b->addBackInterceptor([&] {
        asked << "second";
        return true;
    });
    // The interceptor added last is asked first. It answers true, which uses up the request: the
    // other is not asked, and no page pops although requestBack returns true.
    EXPECT_TRUE(navigator->requestBack());
    EXPECT_EQ(asked, QStringList{"second"});
    EXPECT_EQ(*navigator->navigator().pages(), (Pages{a, b}));

    b->removeBackInterceptor(closing);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    // Only the interceptor that answers false is left, so Alt+Left passes it and pops b.
    QCoreApplication::sendEvent(navigator, &back);
    EXPECT_EQ(*navigator->navigator().pages(), Pages{a});
    EXPECT_FALSE(navigator->requestBack()) << "the last page popped";
    time.advance(400ms);
    deletePendingWidgets();
}

TEST(AppNavigatorWidget, PageThatMayNotPopStays)
{
    const PagePtr a = testPage("a");
    const auto fixed = std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = "fixed", .canPop = false});
    Shown shown({a, fixed});
    // False here means that nothing was done with the request, the same answer as for a single
    // remaining page.
    EXPECT_FALSE(shown.navigator->requestBack());
    EXPECT_EQ(shown.pages(), (Pages{a, fixed}));
}

TEST(AppNavigatorWidget, ChangeWithoutNavigatorLogsTheExactWarning)
{
    LogCapture log;
    QWidget root;
    root.setObjectName("root");
    auto* middle = new QWidget(&root);
    auto* label = new QLabel(middle);
    // The expected text names the context's class first, then its ancestors from the nearest up,
    // each with its object name in quotes if it has one: the middle widget has none, the root
    // does.
    AppNavigatorWidget::pop(label);
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList{"[AppNavigator] Pages change was requested, but given context doesnt have `AppNavigator` "
                          "instance.\nQLabel\nQWidget ← QWidget(\"root\")\n"
                          "If you need to push root page, consider using `Navigator` api"});
}

TEST(AppNavigatorWidget, StaticChangeAndPopReachTheNearestNavigator)
{
    const PagePtr a = testPage("a"), b = testPage("b");
    Shown shown({a});
    AppNavigatorWidget::change(a->widget(), [&](Pages pages) { return pages << b; });
    EXPECT_EQ(shown.pages(), (Pages{a, b}));
    // The context is the top page's own widget, which the call leads to removing. The list is
    // shorter at once, while the transition still has to run.
    AppNavigatorWidget::pop(b->widget());
    EXPECT_EQ(shown.pages(), Pages{a});
    shown.time.advance(400ms);
}

TEST(AppNavigatorWidget, ClosingAPageWhoseWidgetAwaitsEndsItQuietly)
{
    const PagePtr a = testPage("a");
    Shown shown({a});
    shown.push(testPage("waiting"));
    shown.time.advance(400ms);
    shown.navigator->navigator().pop();
    shown.time.advance(400ms);
    // The label has slept 400ms + 400ms = 800ms of its second when it is deleted. The 1s advance
    // after this wakes the coroutine with its label gone.
    deletePendingWidgets();
    shown.time.advance(1s);
    EXPECT_EQ(shown.pages(), Pages{a});
}

TEST(AppNavigatorWidget, TabStaysInsideTheTopPage)
{
    Shown shown({testPage("form")});
    shown.push(testPage("form"));
    shown.time.advance(400ms);
    QWidget* top = shown.pages().last()->widget();
    const auto edits = top->findChildren<QLineEdit*>();
    // QApplication::focusWidget is null while no window is active, so the window has to be
    // activated for the focus to be followed.
    QApplication::setActiveWindow(&shown.window);
    // Starts on the last field, where Tab would leave the page if nothing held it in. The four
    // presses go to fields 0, 1, 0 and 1, and the form below has fields that a leak could reach.
    edits[1]->setFocus();
    for (const auto key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab}) {
        QKeyEvent tab(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &tab);
        EXPECT_TRUE(edits.contains(QApplication::focusWidget()));
    }
    EXPECT_EQ(QApplication::focusWidget(), edits[1]);
}

// The entering page is hidden while its snapshot moves; once it stands, the keyboard works in it.
TEST(AppNavigatorWidget, TheEnteringPageTakesTheFocusWhenItsTransitionEnds)
{
    Shown shown({testPage("a")});
    QApplication::setActiveWindow(&shown.window);
    shown.push(testPage("form"));
    shown.time.advance(400ms);
    const auto edits = shown.pages().last()->widget()->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), edits[0]);
}

// A top that goes while it holds the focus hides, and Qt moves the focus on by itself: past the navigator
// when nothing follows there, onto what comes after it in the window (as the caption buttons come after
// the pages). The top that stands takes it back, moving or not: the control that opened the page that
// went, else its first stop.
TEST(AppNavigatorWidget, ThePageThatStandsTakesTheFocusAPageThatWentHeld)
{
    // Forms under keys of their own: none takes over the widget of another that goes.
    const auto form = [](const QString& key) {
        return std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = "form", .key = key});
    };
    const struct {
        const char* change;
        std::function<void(AppNavigatorWidget&)> run;
        // The line edit of the top's two that has the focus after the change.
        int lands;
    } cases[] = {
        {"another page in place",
         [&](AppNavigatorWidget& navigator) {
             // Replaces both pages with one that never had the focus, so the focus lands on its
             // first field, 0. The pop instead uncovers the form whose second field had it, hence
             // 1.
             navigator.navigator().change([&](Pages) { return Pages{form("third")}; });
         },
         0},
        {"back to the page that opened it", [](AppNavigatorWidget& navigator) { navigator.navigator().pop(); }, 1},
    };
    for (const bool reduced : {false, true}) {
        for (const auto& change : cases) {
            SCOPED_TRACE(std::string(change.change) + (reduced ? ", reduced motion" : ""));
            FakeTime time;
            FakeMotionSettings motion;
            // Declared ahead of the window, so the override is in place before the navigator is
            // made and until after it is destroyed.
            const ServiceOverride<MotionSettings> installed(motion);
            motion.setDisableAnimations(reduced);
            LabelFactory factory;
            FocusRoot window;
            auto* navigator =
                new AppNavigatorWidget({.navigation = {.pages = {form("first")}}, .factory = &factory}, &window);
            navigator->setGeometry(0, 0, 320, 200);
            // Gives Qt somewhere outside the navigator to move the focus when the page holding it
            // hides.
            auto* after = new QLineEdit(&window);
            after->setGeometry(0, 210, 320, 30);
            window.resize(320, 240);
            window.show();
            QApplication::setActiveWindow(&window);
            // Looks up the top page afresh at each call, so the same index means the first form,
            // then the second, then whichever page the change leaves.
            const auto edits = [&] {
                return navigator->navigator().pages()->last()->widget()->findChildren<QLineEdit*>();
            };
            // The second field opens a page over its own, from whose first field the page then goes.
            edits()[1]->setFocus();
            navigator->navigator().change([&](Pages pages) { return pages << form("second"); });
            time.advance(400ms);
            edits()[0]->setFocus();
            change.run(*navigator);
            time.advance(400ms);
            EXPECT_EQ(QApplication::focusWidget(), edits()[change.lands]);
            deletePendingWidgets();
        }
    }
}

TEST(AppNavigatorWidget, SnapshotsThePagesOnlyForATransitionThatRuns)
{
    Shown shown({testPage("a"), testPage("counted")});
    shown.time.advance(100ms);
    int& paints = shown.factory.paints;

    // Zeroed just before the change and read before the clock moves again, which keeps earlier
    // paints out of the count.
    paints = 0;
    shown.navigator->navigator().change([](Pages pages) {
        pages.insert(0, testPage("b"));
        return pages;
    });
    EXPECT_EQ(paints, 0) << "a change below the top snapshots the top";

    FakeMotionSettings motion;
    const ServiceOverride<MotionSettings> installed(motion);
    motion.setDisableAnimations(true);
    // Now the top and the page under it both count into the same number, so the animated pop below
    // gives 2, one for each page.
    shown.push(testPage("counted"));
    EXPECT_EQ(paints, 0) << "a push under reduced motion snapshots the pages";
    shown.time.advance(400ms);

    motion.setDisableAnimations(false);
    paints = 0;
    shown.navigator->navigator().pop();
    EXPECT_EQ(paints, 2) << "a pop that moves snapshots both pages once";
    shown.time.advance(400ms);
    deletePendingWidgets();
}

TEST(AppNavigatorWidget, TheGroundAboutAndThroughATransitionIsThePalettes)
{
    Shown shown({testPage("a")});
    // The pages' frame takes the theme's palette; the window about it keeps the stock one.
    QPalette dark = shown.navigator->palette();
    // Only the navigator gets this colour, so a pixel that has it cannot come from the window's
    // own background.
    dark.setColor(QPalette::Window, QColor(20, 22, 30));
    shown.navigator->setPalette(dark);
    shown.time.advance(400ms);
    shown.push(testPage("b"));
    shown.time.advance(48ms);
    const QImage frame = shown.window.grab().toImage();
    // The entering page is still smaller than the window, and both pages partly transparent.
    EXPECT_EQ(frame.pixelColor(1, 1), QColor(20, 22, 30));
    // One pixel in from the corner opposite the first, as the window's pixels run from 0 to 319
    // and from 0 to 239.
    EXPECT_EQ(frame.pixelColor(318, 238), QColor(20, 22, 30));
    shown.time.advance(400ms);
}

TEST(AppNavigatorWidget, ModalRoutesGoOnTheOutermostFrameOverlayOutsideThePageList)
{
    FakeTime time;
    LabelFactory factory;
    QWidget frame;
    const PagePtr outerPage = testPage("outer"), innerPage = testPage("inner");
    auto* outer = new AppNavigatorWidget({.navigation = {.pages = {outerPage}}, .factory = &factory}, &frame);
    // Nested in the outer navigator's page, so a modal pushed from its page has to pass both
    // navigators to reach the frame's overlay.
    auto* inner =
        new AppNavigatorWidget({.navigation = {.pages = {innerPage}}, .factory = &factory}, outerPage->widget());
    auto* host = new OverlayHost(&frame);
    frame.resize(320, 240);
    frame.show();

    QPointer<QWidget> crop = new QLabel("crop");
    EXPECT_TRUE(AppNavigatorWidget::pushModal(innerPage->widget(), crop));
    EXPECT_EQ(host->entries(), QList<QWidget*>{crop.data()});
    EXPECT_EQ(*outer->navigator().pages(), Pages{outerPage});
    EXPECT_EQ(*inner->navigator().pages(), Pages{innerPage});

    QWidget alone;
    QPointer<QWidget> stray = new QLabel("stray");
    // With no navigator around the context the call returns false, yet it still disposes of the
    // widget: the pointer is null before pending deletions run. A caller must not use the widget
    // after a refusal.
    EXPECT_FALSE(AppNavigatorWidget::pushModal(&alone, stray));
    EXPECT_FALSE(stray);
    deletePendingWidgets();
}

} // namespace
} // namespace qb
