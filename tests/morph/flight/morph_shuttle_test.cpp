/*
 * Checks the flying surface, a MorphShuttle, as the user meets it: pointer and keyboard input,
 * accessible name, painted shape and the shared elements that travel between tag and target. Tests
 * launch a flight on the FlightStage, step its clock in 16 ms frames or settle it, and read the
 * surface through flight->entry(), which can be null. SharedElementTest swaps in a tag and a
 * target builder that hold matching glyphs, and reads the travelling copies from sharedLayers().
 */
#include "morph/flight/flight_stage.h"
#include "morph/shared/morph_shared_element.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace qb {
namespace {

using std::chrono::milliseconds;

class MorphShuttleTest : public ::testing::Test {
protected:
    // Whether the pointer at the surface's centre reaches the flying surface rather than the page below.
    bool surfaceTakesPointer(const MorphFlight& flight)
    {
        const MorphShuttle* shuttle = flight.entry();
        if (!shuttle)
            return false;
        // childAt skips widgets that are transparent for mouse events and returns the innermost
        // child it finds. A hit on content inside the shuttle therefore counts too, which is why
        // ancestors are checked as well as the shuttle itself.
        const QWidget* hit = stage.frame.childAt(shuttle->geometry().center());
        return hit && (hit == shuttle || shuttle->isAncestorOf(hit));
    }

    FlightStage stage;
};

TEST_F(MorphShuttleTest, PointerPassesThroughUntilNearlyOpenAndAgainOnceClosing)
{
    const auto flight = stage.launch();
    bool sawEarly = false;
    while (flight->controller().isAnimating()) {
        stage.time.advance(milliseconds(16));
        // Nothing is asserted between 0.85 and the end of the animation, so the exact switching
        // point is left open. sawEarly makes sure that the loop checked at least one frame below
        // 0.85.
        if (flight->controller().value() < 0.85) {
            sawEarly = true;
            EXPECT_FALSE(surfaceTakesPointer(*flight)) << flight->controller().value();
        }
    }
    EXPECT_TRUE(sawEarly);
    EXPECT_TRUE(surfaceTakesPointer(*flight));

    flight->close();
    stage.time.advance(milliseconds(16));
    // The value is still above 0.85 here, so it is the closing, not a low progress, that must turn
    // the pointer away.
    ASSERT_GT(flight->controller().value(), 0.85);
    EXPECT_FALSE(surfaceTakesPointer(*flight)) << "a closing surface lets the pointer through at once";
}

TEST_F(MorphShuttleTest, AnUnmeasuredSourceDrawsTheGhostUnscaled)
{
    // The resize comes before the launch so that the flight measures a source 0 wide and 40 high.
    // A scale factor taken from that width would divide by zero; the ghost has to keep the size 0
    // × 40 instead.
    stage.tag->resize(0, 40);
    const auto flight = stage.launch();
    stage.time.advance(milliseconds(64));
    ASSERT_EQ(flight->sourceRect().width(), 0);
    EXPECT_EQ(flight->entry()->ghostRect().size(), QSizeF(0, 40));
}

TEST_F(MorphShuttleTest, TheSurfaceFollowsTheTargetRectAfterARebuild)
{
    const auto flight = stage.launch();
    stage.settle(*flight);
    ASSERT_EQ(flight->entry()->frame().rect, stage.targetRect);

    stage.targetRect = QRectF(100, 80, 500, 56);
    // No time passes after this call, so the new rect has to reach the flight, the frame, the
    // widget geometry and the content size within the call itself.
    flight->markNeedsBuild();
    EXPECT_EQ(flight->targetRect(), stage.targetRect);
    EXPECT_EQ(flight->entry()->frame().rect, stage.targetRect);
    EXPECT_EQ(flight->entry()->geometry(), stage.targetRect.toRect());
    EXPECT_EQ(flight->entry()->content()->size(), QSize(500, 56));
}

TEST_F(MorphShuttleTest, EscapeClosesOnceAndFocusGoesBack)
{
    auto* field = new QLineEdit(stage.pageWidget());
    field->setGeometry(10, 10, 200, 30);
    field->show();
    // A widget has keyboard focus only while its window is active, so the window is activated
    // before the field asks for focus.
    QApplication::setActiveWindow(&stage.frame);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    const auto flight = stage.launch();
    stage.settle(*flight);
    MorphShuttle* shuttle = flight->entry();
    EXPECT_TRUE(shuttle->hasFocus()) << "the surface takes the keyboard after its first frame";

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(shuttle, &escape);
    EXPECT_EQ(flight->controller().target(), 0);
    // No time passes between the two key presses, so the velocity can be compared exactly; a
    // second Escape that started the close again could change it.
    const double velocity = flight->controller().velocity();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(shuttle, &again);
    EXPECT_EQ(flight->controller().velocity(), velocity);

    stage.settle(*flight);
    stage.time.flush();
    EXPECT_TRUE(flight->finished());
    EXPECT_TRUE(field->hasFocus());

    // Gone by the time the surface goes: nothing to give the focus back to.
    const auto second = stage.launch();
    stage.settle(*second);
    // The field had the focus before this launch and is deleted while the surface is open, so
    // closing must cope with a focus target that no longer exists.
    delete field;
    second->close();
    stage.settle(*second);
    stage.time.flush();
    // Either no widget has the focus or one that is not the shuttle. inherits compares names from
    // the meta-object, which include the namespace.
    EXPECT_EQ(QApplication::focusWidget() == nullptr || !QApplication::focusWidget()->inherits("qb::MorphShuttle"),
              true);
}

TEST_F(MorphShuttleTest, ALaunchWhileClosingRenamesTheSurface)
{
    const auto flight = stage.launch(QStringLiteral("Search"));
    stage.settle(*flight);
    flight->close();
    // A single frame keeps the flight closing with its surface still in place, so the next launch
    // has something to take over.
    stage.time.advance(milliseconds(16));
    MorphShuttle* shuttle = flight->entry();
    ASSERT_NE(shuttle, nullptr);

    ASSERT_EQ(stage.launch(QStringLiteral("Find")), flight);
    stage.time.advance(milliseconds(16));
    ASSERT_EQ(flight->entry(), shuttle) << "the same surface flies on";
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(shuttle);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->text(QAccessible::Name), QStringLiteral("Find"));
}

// Red to its corners. Painted rather than auto-filled, as the app's contents are: Qt leaves unpainted what
// lies beneath an opaque child, which the grab then fills with whatever its memory held (zeroed pages
// under the sanitizers, an earlier frame's red in an optimised build).
class RedContent : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

// The target content fills its rect to the corners; the surface's rounded shape cuts them off, in flight
// and at rest.
TEST_F(MorphShuttleTest, TheTargetContentStaysInsideTheSurfacesShape)
{
    stage.builder = [](MorphFlight&) { return new RedContent; };
    const auto flight = stage.launch();
    // Red must lead green by more than 40, which tolerates blending: red at half opacity over
    // white is about (255, 128, 128) and still passes, while a grey never does.
    const auto isContent = [](QColor c) { return c.red() > c.green() + 40; };
    int seen = 0;
    // The condition is tested after the body, so the frame in which the spring stops is sampled
    // too. A continue also jumps to that condition and cannot loop past the end.
    do {
        stage.time.advance(milliseconds(16));
        const MorphShuttle* shuttle = flight->entry();
        if (shuttle->frame().contentOpacity < 0.5)
            continue;
        const QImage image = stage.frame.grab().toImage();
        const QRectF surface = shuttle->surfaceRect().translated(shuttle->pos());
        SCOPED_TRACE(::testing::Message() << "value " << flight->controller().value());
        EXPECT_TRUE(isContent(image.pixelColor(surface.center().toPoint())));
        EXPECT_FALSE(isContent(image.pixelColor(surface.topLeft().toPoint() + QPoint(1, 1))));
        // The bottom right of a QRectF lies one past the last pixel. In a surface 300 wide the
        // pixels run from 0 to 299, and 298 is as far in from the right as 1 is from the left.
        EXPECT_FALSE(isContent(image.pixelColor(surface.bottomRight().toPoint() - QPoint(2, 2))));
        ++seen;
    } while (flight->controller().isAnimating());
    EXPECT_GT(seen, 1) << "in flight and at rest";
}

// The tag's content and the target content each hold a glyph at their own place; ids on one side only
// stay where they are.
class SharedElementTest : public MorphShuttleTest {
protected:
    static MorphSharedElement* element(const QString& id, QRect rect, QWidget* parent)
    {
        auto* shared = new MorphSharedElement(id, MorphSharedFade::none, new QWidget, parent);
        shared->setGeometry(rect);
        return shared;
    }

    void SetUp() override
    {
        auto* content = new QWidget;
        content->resize(40, 40);
        element("glyph", QRect(8, 8, 24, 24), content);
        element("source-only", QRect(0, 0, 4, 4), content);
        // The default tag goes before its replacement is added, so "search" names one tag whose
        // content holds the glyph.
        delete stage.tag;
        stage.tag = stage.addTag("search", FlightStage::tagRect, content);
        // The builder reads duplicates when it runs, so a test must set it before launching. It
        // assigns targets afresh, so a second build does not add to the first one's list.
        stage.builder = [this](MorphFlight&) {
            auto* target = new QWidget;
            targets = {element("glyph", QRect(12, 12, 24, 24), target)};
            for (int i = 1; i < duplicates; ++i)
                targets.append(element("glyph", QRect(40 * i, 12, 24, 24), target));
            targetOnly = element("target-only", QRect(100, 12, 24, 24), target);
            return target;
        };
    }

    QRectF sourcePlace(const MorphFlight& flight) const
    {
        // The glyph sits at (8, 8) inside the tag's content; moving it by the source rect's corner
        // gives its place in the same coordinates as the frame.
        return QRectF(8, 8, 24, 24).translated(flight.sourceRect().topLeft());
    }

    int duplicates = 1;
    QList<QPointer<MorphSharedElement>> targets;
    QPointer<MorphSharedElement> targetOnly;
};

TEST_F(SharedElementTest, OnePairedCopyTravelsWhileTheSpringMoves)
{
    const auto flight = stage.launch();
    int frames = 0;
    while (flight->controller().isAnimating()) {
        stage.time.advance(milliseconds(16));
        // The advance may have ended the animation, and at rest no layer exists, so that frame is
        // left out of the checks below.
        if (!flight->controller().isAnimating())
            break;
        ++frames;
        const auto& layers = flight->entry()->sharedLayers();
        ASSERT_EQ(layers.size(), 1);
        EXPECT_EQ(layers.first().id, QStringLiteral("glyph"));
        EXPECT_TRUE(targets.first()->isConcealed());
        EXPECT_FALSE(targetOnly->isConcealed()) << "an id on one side never travels";
    }
    EXPECT_GT(frames, 5);
    EXPECT_TRUE(flight->entry()->sharedLayers().isEmpty()) << "nothing travels at rest";
    EXPECT_FALSE(targets.first()->isConcealed());
    EXPECT_EQ(flight->registry().pairedIds(), QStringList{QStringLiteral("glyph")});
}

TEST_F(SharedElementTest, TheUnderDampedCloseCarriesTheCopyPastTheSourcePlace)
{
    stage.targetRect = QRectF(400, 500, 300, 48); // level with the tag, to its right
    const auto flight = stage.launch();
    stage.settle(*flight);
    flight->close();
    // Starting at infinity makes the final comparison fail if no layer was ever seen during the
    // close.
    double leftmost = std::numeric_limits<double>::infinity();
    // The shuttle builds the frame of the handoff too, on its way out of the overlay.
    QPointer<MorphShuttle> shuttle = flight->entry();
    // The probe is the connection's context and is declared after the locals that the lambda
    // captures. It is destroyed before them, which cuts the connection while they still exist.
    QObject probe;
    QObject::connect(flight.get(), &MorphFlight::frameTicks, &probe, [&] {
        if (!shuttle)
            return;
        // Layer rects are relative to the surface, so the frame's left edge is added before
        // comparing with the source place.
        for (const auto& layer : shuttle->sharedLayers())
            leftmost = std::min(leftmost, layer.rect.left() + shuttle->frame().rect.left());
    });
    stage.settle(*flight);
    EXPECT_LT(leftmost, sourcePlace(*flight).left());
}

TEST_F(SharedElementTest, ADuplicateOnOneSideHidesButNeverTravels)
{
    duplicates = 2;
    const auto flight = stage.launch();
    stage.time.advance(milliseconds(64));
    ASSERT_EQ(flight->entry()->sharedLayers().size(), 1);
    EXPECT_TRUE(targets[0]->isConcealed());
    EXPECT_TRUE(targets[1]->isConcealed());
    stage.settle(*flight);
    EXPECT_FALSE(targets[1]->isConcealed());
}

} // namespace
} // namespace qb
