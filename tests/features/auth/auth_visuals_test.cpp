// The sign-in buttons' look: the light under them and the painted Google mark.
#include "features/auth/screens/auth_brand_light.h"
#include "features/auth/screens/auth_social_button.h"
#include "features/auth/screens/google_mark.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

const QList<QColor> kGoogleColors{QColor(0x4285F4), QColor(0xEA4335), QColor(0xFBBC05), QColor(0x34A853)};

// One provider button over its light, with room around it for the glow.
class LitButton : public ::testing::Test {
protected:
    // The layout makes the button a child of the page, so the fixture keeps plain pointers and
    // deletes nothing. The light is built on the button once it has its parent, and the short
    // advance after placing lets a first frame pass before a test looks.
    LitButton()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(60, 60, 60, 60);
        button = new GoogleAuthButton([] {});
        column->addWidget(button);
        column->addStretch(1);
        light = new AuthBrandLight(button, kGoogleColors);
        host.place(page);
        host.time().advance(16ms);
    }

    // A pointer that never hovers (a finger), sent to the button itself.
    void touch(QEvent::Type type, QPoint at)
    {
        // Follows Qt's rules for mouse events: a release no longer lists its own button as held,
        // and a move names no button as its cause while the left one stays held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(button->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    }

    TestHost host{QSize(600, 300)};
    WindowInput input{&host};
    GoogleAuthButton* button;
    AuthBrandLight* light;
};

// Being active gives full strength and outranks the pointer; a hover or a press gives 0.35, and
// only while enabled. The row "active" is disabled and still expects 1, so disabling mutes the
// pointer but not the activity.
TEST_F(LitButton, TheLightBurnsByActivityHoverAndPress)
{
    enum class Pointer { away, over, down };
    const struct {
        const char* name;
        bool active;
        bool enabled;
        Pointer pointer;
        double strength;
    } cases[] = {
        {"at rest", false, true, Pointer::away, 0},
        {"hovered", false, true, Pointer::over, 0.35},
        {"pressed", false, true, Pointer::down, 0.35},
        {"hovered while disabled", false, false, Pointer::over, 0},
        {"pressed while disabled", false, false, Pointer::down, 0},
        {"active", true, false, Pointer::away, 1},
        {"active and hovered", true, true, Pointer::over, 1},
    };
    const QPoint outside(5, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        light->setActive(c.active);
        light->setEnabled(c.enabled);
        if (c.pointer == Pointer::down)
            input.press(input.pointOf(button));
        else
            input.move(c.pointer == Pointer::over ? input.pointOf(button) : outside);
        // By 350 ms the fade has ended, so the opacity has to match the strength that the rules
        // ask for.
        host.time().advance(350ms);
        EXPECT_DOUBLE_EQ(light->strength(), c.strength);
        EXPECT_NEAR(light->opacity(), c.strength, 1e-9);
        // Let go away from the button, so that the press does not count as a click on it.
        if (c.pointer == Pointer::down)
            input.release(outside);
        // Takes the light back to dark before the next row, with the assertion stopping the test
        // if it is not. Otherwise a row that expects 0.35 could pass on light left over from the
        // one before.
        input.move(outside);
        light->setActive(false);
        light->setEnabled(true);
        host.time().advance(400ms);
        ASSERT_NEAR(light->opacity(), 0, 1e-9);
    }
}

TEST_F(LitButton, APressSlidingPastEighteenPixelsLetsGoOfTheLight)
{
    const QPoint down = button->rect().center();
    touch(QEvent::MouseButtonPress, down);
    // Exactly 18 pixels from the press still holds the light.
    touch(QEvent::MouseMove, down + QPoint(18, 0));
    host.time().advance(400ms);
    EXPECT_TRUE(light->isPressed());
    EXPECT_NEAR(light->opacity(), 0.35, 1e-9);

    // Only one pixel beyond the last move but 19 from the press, so the distance is measured from
    // where the pointer went down.
    touch(QEvent::MouseMove, down + QPoint(19, 0));
    host.time().advance(400ms);
    EXPECT_FALSE(light->isPressed());
    EXPECT_NEAR(light->opacity(), 0, 1e-9) << "dark while the pointer is still down";

    // Back near where it went down, the press does not come back.
    touch(QEvent::MouseMove, down);
    host.time().advance(400ms);
    EXPECT_NEAR(light->opacity(), 0, 1e-9);
    touch(QEvent::MouseButtonRelease, down);
}

TEST_F(LitButton, OnlyAnActiveLightOfSeveralColoursTurnsAndOnlyWhileMotionIsAllowed)
{
    light->setActive(true);
    host.time().advance(1000ms);
    ASSERT_TRUE(light->sweeping());
    // A quarter turn in one second, so a whole turn takes four. The tolerance of 0.01 equals 40 ms
    // of turning and leaves room for whole frames.
    EXPECT_NEAR(light->sweep(), 0.25, 0.01);

    light->setActive(false);
    host.time().advance(1000ms);
    EXPECT_FALSE(light->sweeping()) << "stopped at rest";
    // The angle is kept when the light stops. It is compared again under reduced motion, where the
    // light comes on fully but must not move.
    const double stoppedAt = light->sweep();
    host.time().advance(1000ms);
    EXPECT_EQ(light->sweep(), stoppedAt);

    // Reduced motion: full light, standing still.
    host.motion().setDisableAnimations(true);
    light->setActive(true);
    host.time().advance(1000ms);
    EXPECT_FALSE(light->sweeping());
    EXPECT_NEAR(light->opacity(), 1, 1e-9);
    EXPECT_EQ(light->sweep(), stoppedAt);
    host.motion().setDisableAnimations(false);
    // Checked without advancing time: allowing motion restarts the turning by itself, with no new
    // setActive() call.
    EXPECT_TRUE(light->sweeping()) << "turns again once motion is allowed";

    light->setColors({QColor(Qt::black)});
    EXPECT_FALSE(light->sweeping()) << "a single colour never turns";
}

TEST(GoogleMarkPaint, FourColoursFillTheirPartsAtEachSize)
{
    // Points well inside each part, in the mark's 24-unit grid.
    const struct {
        const char* part;
        QPointF at;
        QRgb color;
    } probes[] = {
        {"crossbar", {17.5, 12}, 0xFF4285F4},
        {"bottom arc", {12.5, 21}, 0xFF34A853},
        {"left arc", {3, 12}, 0xFFFBBC05},
        {"top arc", {12.5, 3}, 0xFFEA4335},
        {"the hole", {9, 12}, 0},
    };
    for (const int side : {24, 48}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared first; the hole is expected to stay
        // fully transparent.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            paintGoogleMark(painter, side);
        }
        for (const auto& probe : probes) {
            // Scales from the 24-unit grid to the image. The crossbar probe at (17.5, 12) becomes
            // (35, 24) at 48 pixels, and at 24 pixels its x is rounded to 18. Each point lies far
            // enough inside its part that smoothing at the edges does not mix its colour.
            const QPoint pixel = (probe.at * side / 24).toPoint();
            EXPECT_EQ(image.pixel(pixel), probe.color) << probe.part << " at " << side << " px";
        }
    }
}

} // namespace
} // namespace qb
