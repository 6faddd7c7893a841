#include "core/app/l10n/app_localizations_ru.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/loading_state.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_theme_scope.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/test_host.h"
#include "toolkit/overflow_layer.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

class StateViewsTest : public ::testing::Test {
protected:
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Where `inner` sits inside the state's block.
    static QRect in(const EmptyState* state, const QWidget* inner)
    {
        return QRect(inner->mapTo(state->block(), QPoint()), inner->size());
    }

    TestHost host;
};

TEST_F(StateViewsTest, PictureAndGapsFollowWhatIsGiven)
{
    struct Case {
        const char* name;
        EmptyState::Content content;
        QSize picture;
        int gap;
    };
    const Case cases[] = {
        {"illustration wins over icon",
         {.icon = 0xE077, .illustration = StateIllustrationKind::mail, .title = "T", .body = "B"},
         QSize(160, 120),
         24},
        {"icon", {.icon = 0xE077, .title = "T", .body = "B"}, QSize(24, 24), 16},
        {"neither keeps the box", {.title = "T", .body = "B"}, QSize(24, 24), 16},
    };
    for (const Case& c : cases) {
        auto* state = host.place(new EmptyState(c.content));
        const QRect picture = in(state, state->picture());
        EXPECT_EQ(picture.size(), c.picture) << c.name;
        EXPECT_EQ(picture.top(), 32) << c.name;
        EXPECT_EQ(in(state, state->titleLabel()).top() - picture.bottom() - 1, c.gap) << c.name;
        EXPECT_EQ(state->block()->findChildren<StateIllustration*>().size(), c.content.illustration ? 1 : 0);
        EXPECT_EQ(state->block()->findChildren<KitIcon*>().size(), !c.content.illustration && c.content.icon ? 1 : 0);
        // Without an action the column ends after the body and its padding.
        EXPECT_EQ(state->block()->height() - in(state, state->bodyLabel()).bottom() - 1, 32) << c.name;
        delete state;
    }
}

TEST_F(StateViewsTest, ThePictureIsDecorativeForAssistiveTechnology)
{
    const struct {
        const char* name;
        EmptyState::Content content;
    } cases[] = {
        {"illustration", {.illustration = StateIllustrationKind::library, .title = "T", .body = "B"}},
        {"icon", {.icon = 0xE077, .title = "T", .body = "B"}},
        {"destructive icon", {.icon = 0xE077, .title = "T", .body = "B", .destructive = true}},
        {"neither", {.title = "T", .body = "B"}},
    };
    for (const auto& c : cases) {
        auto* state = host.place(new EmptyState(c.content));
        QStringList names;
        for (const AccessibleNode& node : shownAccessibleNodes(state)) {
            auto* widget = qobject_cast<QWidget*>(node.object);
            EXPECT_FALSE(widget == state->picture() || state->picture()->isAncestorOf(widget)) << c.name;
            if (!node.name.isEmpty())
                names.append(node.name);
        }
        EXPECT_EQ(names, QStringList({"T", "B"})) << c.name;
        delete state;
    }
}

TEST_F(StateViewsTest, ActionFollowsTheBodyAfterAGapAndHugsItsLabel)
{
    auto* action = new StateAction("Retry", [] {});
    auto* state = host.place(new EmptyState({.title = "T", .body = "B", .action = action}));
    EXPECT_EQ(in(state, action).top() - in(state, state->bodyLabel()).bottom() - 1, 24);
    EXPECT_EQ(action->width(), action->sizeHint().width());
    EXPECT_EQ(action->variant(), KitButton::Variant::outline);
    EXPECT_EQ(StateAction(
                  "Skip", [] {}, true)
                  .variant(),
              KitButton::Variant::ghost);
}

TEST_F(StateViewsTest, BlockIsAtMost640WideCentredAndOnlyAsTallAsItsContent)
{
    auto* state = host.place(new EmptyState({.icon = 0xE077, .title = "Nothing here", .body = "Add something."}));
    host.resize(1200, 800);
    const QRect block = state->block()->geometry();
    EXPECT_EQ(block.width(), 640);
    EXPECT_EQ(block.center().x(), state->rect().center().x());
    EXPECT_NEAR(block.center().y(), state->rect().center().y(), 1);
    EXPECT_LT(block.height(), 250);
    host.resize(400, 800);
    EXPECT_EQ(state->block()->width(), 400);
    // Text from people stays text.
    EXPECT_EQ(state->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(state->titleLabel()->openExternalLinks());
}

// A state kept at one size still re-places its column when the action grows: the picture never runs into
// the title.
TEST_F(StateViewsTest, TheColumnFollowsAnActionThatGrowsAtAFixedSize)
{
    auto* action = new StateAction("Retry", [] {});
    auto* state = new EmptyState({.icon = 0xE077, .title = "Nothing here", .body = "Add something.", .action = action});
    state->setFixedSize(400, 600);
    host.place(state);
    const int before = state->block()->height();
    action->setMinimumHeight(action->height() + 60);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(state->block()->height(), before + 60);
    EXPECT_NEAR(state->block()->geometry().center().y(), state->rect().center().y(), 1);
    EXPECT_EQ(in(state, state->titleLabel()).top() - in(state, state->picture()).bottom() - 1, 16);
}

TEST_F(StateViewsTest, ErrorStateSpeaksBothLanguagesAndAnnouncesItself)
{
    int retries = 0;
    auto* error = host.place(new ErrorState(
        "Could not load", [&] { ++retries; }, "Retry"));
    EXPECT_EQ(error->bodyLabel()->text(), "Try again. If it still does not work, you can come back later.");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(error);
    EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Could not load");
    const AppLocalizationsRu russian;
    host.localizations().setLocalizations(russian);
    EXPECT_EQ(error->bodyLabel()->text(), "Попробуй ещё раз. Если не получится, можно вернуться позже.");

    auto* retry = error->findChild<StateAction*>();
    ASSERT_NE(retry, nullptr);
    retry->activate();
    EXPECT_EQ(retries, 1);
    auto* icon = error->findChild<KitIcon*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->glyph(), ErrorState::alertGlyph);
}

// A phase view's failure is made once and stays while the phase does: its title and retry label are read
// again in the new language, as its body is.
TEST_F(StateViewsTest, APhaseViewsFailureRelabelsOnALanguageChange)
{
    auto* view = host.place(new StatePhaseView({.content = [] { return new QWidget; },
                                                .empty = [] { return new QWidget; },
                                                .failureTitle =
                                                    [&] {
                                                        return AppLocalizationsScope::languageAt(&host) == Language::ru
                                                                   ? QStringLiteral("Сбой")
                                                                   : QStringLiteral("Failed");
                                                    },
                                                .retryLabel =
                                                    [&] {
                                                        return AppLocalizationsScope::languageAt(&host) == Language::ru
                                                                   ? QStringLiteral("Повторить")
                                                                   : QStringLiteral("Retry");
                                                    },
                                                .retry = [] {}},
                                               StatePhase::failure));
    auto* error = qobject_cast<ErrorState*>(view->child());
    ASSERT_TRUE(error);
    const auto texts = [&] {
        return QStringList{error->titleLabel()->text(), error->retryAction()->accessibleText(),
                           QAccessible::queryAccessibleInterface(error)->text(QAccessible::Name)};
    };
    EXPECT_EQ(texts(), QStringList({"Failed", "Retry", "Failed"}));
    const AppLocalizationsRu russian;
    host.localizations().setLocalizations(russian);
    host.time().flush();
    EXPECT_EQ(view->child(), error);
    EXPECT_EQ(texts(), QStringList({"Сбой", "Повторить", "Сбой"}));
}

TEST_F(StateViewsTest, LoadingStateCentresAMovingLoader)
{
    auto* loading = host.place(new LoadingState);
    EXPECT_EQ(loading->loader()->loaderSize(), 48);
    EXPECT_EQ(loading->loader()->geometry().center(), loading->rect().center());
    EXPECT_TRUE(loading->loader()->ticking());
}

// A child of a given height that counts the clicks it takes.
class Panel : public QWidget {
public:
    Panel(int height, QColor color) : _height(height), _color(color) {}
    QSize sizeHint() const override { return QSize(200, _height); }
    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), _color); }

private:
    int _height;
    QColor _color;
};

// A cross-fade 300 × 100 at the top of a white column, clipped by nothing above the window.
class StateCrossfadeTest : public StateViewsTest {
protected:
    StateCrossfadeTest()
    {
        auto* column = host.place(new QWidget);
        column->setAutoFillBackground(true);
        QPalette palette = column->palette();
        palette.setColor(QPalette::Window, Qt::white);
        column->setPalette(palette);
        fade = new StateCrossfade(column);
        fade->setGeometry(0, 0, 300, 100);
        fade->show();
    }
    void click(QWidget* at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), at->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(at, &press);
    }
    QColor pixel(QPoint at) { return host.grab().toImage().pixelColor(at); }

    StateCrossfade* fade;
};

TEST_F(StateCrossfadeTest, FlippedTwiceKeepsTwoSnapshotsPinnedToTheTopAndOnlyTheNewestTakesClicks)
{
    fade->setContent(1, new Panel(300, Qt::red));
    fade->setContent(2, new Panel(100, Qt::blue));
    host.time().advance(60ms);
    auto* newest = new Panel(100, Qt::green);
    fade->setContent(3, newest);
    host.time().advance(40ms);
    const QList<QRectF> outgoing = fade->outgoing();
    ASSERT_EQ(outgoing.size(), 2);
    for (const QRectF& rect : outgoing) {
        EXPECT_EQ(rect.top(), 0);
        EXPECT_EQ(rect.left(), 0);
        EXPECT_EQ(rect.width(), 300);
    }
    EXPECT_EQ(outgoing[0].height(), 100); // laid out in the cross-fade's box before it went
    const QList<Panel*> panels = fade->findChildren<Panel*>();
    EXPECT_EQ(std::count_if(panels.begin(), panels.end(), [](Panel* panel) { return panel->isVisible(); }), 1);
    EXPECT_EQ(fade->childAt(50, 50), newest);
    click(newest);
    EXPECT_EQ(newest->clicks, 1);
    host.time().advance(200ms);
    EXPECT_TRUE(fade->outgoing().isEmpty());
}

TEST_F(StateCrossfadeTest, AChildReplacedWhileFadingInFadesOutFromWhereItIs)
{
    fade->setContent(1, new Panel(100, Qt::red));
    fade->setContent(2, new Panel(100, Qt::blue));
    host.time().advance(60ms);
    const QColor before = pixel(QPoint(150, 50));
    fade->setContent(3, new Panel(100, Qt::green));
    const QColor after = pixel(QPoint(150, 50));
    EXPECT_NEAR(after.blue(), before.blue(), 6);
    EXPECT_NEAR(after.red(), before.red(), 6);
    host.time().advance(100ms);
    EXPECT_LT(pixel(QPoint(150, 50)).blue(), after.blue()) << "and on out";
}

// The keyboard on the child that asked for the change (a Retry) goes on to the first control the new child
// reads, whatever order its controls were made in, while it still fades in.
TEST_F(StateCrossfadeTest, TheFocusOnTheOldChildGoesToTheFirstControlTheNewOneReads)
{
    const auto control = [](QWidget* parent, QRect geometry) {
        auto* widget = new QWidget(parent);
        widget->setFocusPolicy(Qt::StrongFocus);
        widget->setGeometry(geometry);
        return widget;
    };
    auto* failure = new QWidget;
    QWidget* retry = control(failure, {100, 40, 100, 30});
    fade->setContent(1, failure);
    QApplication::setActiveWindow(&host);
    retry->setFocus(Qt::TabFocusReason);
    auto* content = new QWidget;
    control(content, {0, 60, 100, 30});
    QWidget* upper = control(content, {0, 10, 100, 30});
    fade->setContent(2, content);
    EXPECT_EQ(host.focusWidget(), upper);
}

TEST_F(StateCrossfadeTest, TallerOutgoingChildOverflowsBelowUpToTheClipBoundary)
{
    auto* tall = new Panel(100, Qt::red);
    fade->setContent(1, tall);
    fade->setGeometry(0, 0, 300, 250); // the red panel is 250 tall while shown
    fade->setContent(2, new Panel(100, Qt::blue));
    fade->setGeometry(0, 0, 300, 100);
    host.time().advance(32ms);
    EXPECT_EQ(fade->overflow()->margins().bottom(), 150);
    const QColor below = pixel(QPoint(150, 200));
    EXPECT_GT(below.red(), 200);
    EXPECT_LT(below.green(), 150);
    EXPECT_TRUE(fade->overflow()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Moved, the overflow moves with it.
    fade->move(0, 300);
    // The overflow follows within the turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const QColor moved = pixel(QPoint(150, 500));
    EXPECT_GT(moved.red(), 200);
    EXPECT_LT(moved.green(), 150);
    EXPECT_EQ(pixel(QPoint(150, 200)), QColor(Qt::white));
    host.time().advance(300ms);
    EXPECT_EQ(pixel(QPoint(150, 500)), QColor(Qt::white));
}

TEST_F(StateCrossfadeTest, SameStateUpdatesInPlaceAndReducedMotionSwapsAtOnce)
{
    fade->setContent(1, new Panel(100, Qt::red));
    fade->setContent(1, new Panel(100, Qt::blue));
    EXPECT_TRUE(fade->outgoing().isEmpty());
    host.motion().setDisableAnimations(true);
    fade->setContent(2, new Panel(100, Qt::green));
    EXPECT_TRUE(fade->outgoing().isEmpty());
    EXPECT_EQ(fade->state(), QVariant(2));
    EXPECT_EQ(fade->child()->graphicsEffect(), nullptr);
    EXPECT_EQ(pixel(QPoint(150, 50)), QColor(Qt::green));
}

// Shows a part of its own from its first resize, as a pane that builds its layout at its size does.
class PartOnResize : public QWidget {
public:
    QWidget* part = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (!part) {
            part = new QWidget(this);
            part->show();
        }
    }
};

TEST_F(StateCrossfadeTest, OutOfSightTheStateChangesWithoutAFadeAndNothingOnThePageCountsAsShown)
{
    fade->setContent(1, new Panel(100, Qt::red));
    QWidget* page = fade->parentWidget();
    page->hide();
    // A pane beside it, placed while the page is hidden: its first resize waits for the page to show.
    auto* pane = new PartOnResize;
    pane->setParent(page);
    pane->setGeometry(0, 150, 300, 100);
    pane->show();
    fade->setContent(2, new Panel(100, Qt::blue));
    EXPECT_TRUE(fade->outgoing().isEmpty());
    // A snapshot of the hidden old child would lay the page out as if shown: the part the pane shows then
    // would stay marked visible on a hidden page.
    for (QWidget* widget : page->findChildren<QWidget*>())
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    page->show();
    ASSERT_NE(pane->part, nullptr);
    EXPECT_TRUE(pane->part->isVisible());
}

TEST(StatePhase, TheContentWinsAndWithoutItTheTypeChooses)
{
    const struct {
        StateType type;
        bool hasContent;
        StatePhase phase;
    } cases[] = {
        {StateType::idle, false, StatePhase::loading},    {StateType::loading, false, StatePhase::loading},
        {StateType::failure, false, StatePhase::failure}, {StateType::success, false, StatePhase::empty},
        {StateType::loading, true, StatePhase::content},  {StateType::failure, true, StatePhase::content},
    };
    for (const auto& c : cases)
        EXPECT_EQ(phaseOf(c.type, c.hasContent), c.phase) << int(c.type) << c.hasContent;
}

// A first load that fails, a retry from the error state, then an empty world and at last content: each
// phase shows its own child and fades over from the last.
// A column around a phase view follows the size of its child: a new phase and a child that grows.
TEST_F(StateViewsTest, AColumnAroundAPhaseViewFollowsItsChildsSize)
{
    QLabel* content = nullptr;
    auto* view = new StatePhaseView({.content =
                                         [&] {
                                             content = new QLabel(QStringLiteral("One line"));
                                             return content;
                                         },
                                     .empty = [] { return new QWidget; },
                                     .failureTitle = [] { return QString(); },
                                     .retryLabel = [] { return QString(); },
                                     .retry = [] {}},
                                    StatePhase::content);
    auto* column = new QWidget;
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(view);
    host.place(column);
    QCoreApplication::sendPostedEvents();
    const int oneLine = column->sizeHint().height();
    ASSERT_GT(oneLine, 0);
    content->setText(QStringLiteral("One line\nand three\nmore\nlines"));
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents();
    EXPECT_EQ(column->sizeHint().height(), content->sizeHint().height());
    EXPECT_GT(column->sizeHint().height(), 3 * oneLine);
}

TEST_F(StateViewsTest, APhaseViewShowsTheChildOfItsPhaseAndFadesBetweenThem)
{
    int retries = 0;
    int contents = 0;
    auto* view = host.place(new StatePhaseView({.content =
                                                    [&] {
                                                        ++contents;
                                                        return new QLabel("Letters");
                                                    },
                                                .empty = [] { return new EmptyState({.title = "Nothing yet"}); },
                                                .failureTitle = [] { return QStringLiteral("Could not load"); },
                                                .retryLabel = [] { return QStringLiteral("Retry"); },
                                                .retry = [&] { ++retries; }}));
    EXPECT_TRUE(qobject_cast<LoadingState*>(view->child()));

    view->setPhase(StatePhase::failure);
    auto* error = qobject_cast<ErrorState*>(view->child());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->titleLabel()->text(), "Could not load");
    EXPECT_EQ(view->crossfade().outgoing().size(), 1) << "the loader fades out";
    error->findChild<StateAction*>()->activate();
    EXPECT_EQ(retries, 1);
    host.time().advance(StateCrossfade::duration + 100ms);
    EXPECT_TRUE(view->crossfade().outgoing().isEmpty());

    view->setPhase(StatePhase::empty);
    ASSERT_TRUE(qobject_cast<EmptyState*>(view->child()));
    EXPECT_EQ(view->child()->geometry(), view->rect());
    view->setPhase(StatePhase::content);
    QWidget* content = view->child();
    EXPECT_EQ(qobject_cast<QLabel*>(content)->text(), "Letters");
    view->setPhase(StatePhase::content);
    EXPECT_EQ(view->child(), content);
    EXPECT_EQ(contents, 1);
}

} // namespace
} // namespace qb
