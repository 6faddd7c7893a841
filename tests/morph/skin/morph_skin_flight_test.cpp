#include "morph/fixed_theme_scope.h"
#include "morph/flight/flight_stage.h"
#include "morph/skin/morph_skin.h"
#include "morph/theme/morph_theme.h"
#include "toolkit/content_effect.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace qb {
namespace {

using std::chrono::milliseconds;

const QColor flightFill(0x20, 0x30, 0x40);
const QColor flightContour(0xff, 0x00, 0x00);

bool redder(QRgb pixel)
{
    return qRed(pixel) > qBlue(pixel) + 60;
}

// A skin on the flight stage's page at (100, 500), under the "ink" style (k 10) at cell 3: the tagged
// search piece 40 × 40 at its origin, a fellow 8 px to its right, and a stranger far off.
class MorphSkinFlightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        new FixedThemeScope(&stage.frame,
                            ThemeExtensions().with(MorphTheme{Qt::black, Qt::red, MorphSkinStyle::ink()}));
        delete stage.tag;
        skin = new MorphSkin(stage.pageWidget());
        skin->setGeometry(100, 500, 400, 60);
        skin->setColor(flightFill);
        skin->setStroke({flightContour, 1});
        skin->setCell(3);
        skin->setPieces({
            MorphPiece{
                .id = "search", .rect = QRectF(0, 0, 40, 40), .radius = 16, .autoTag = true, .child = new QWidget},
            MorphPiece{.id = "invite", .rect = QRectF(48, 0, 40, 40), .radius = 16, .child = new QWidget},
            MorphPiece{.id = "far", .rect = QRectF(300, 0, 40, 40), .radius = 16, .child = new QWidget},
        });
        skin->show();
        stage.targetRect = QRectF(100, 40, 600, 48);
    }

    QImage paint()
    {
        QImage image(skin->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        skin->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    FlightStage stage;
    MorphSkin* skin = nullptr;
};

TEST_F(MorphSkinFlightTest, AnAirbornePieceLeavesTheSurfaceAndItsBlobStaysWithItsFellowsWithinK)
{
    const auto flight = stage.launch();
    ASSERT_EQ(flight->tag(), skin->slotAt(0));
    QImage image = paint();
    ASSERT_EQ(skin->blobRects().size(), 1) << "joined to the fellow at take-off";
    EXPECT_EQ(skin->blobRects().first(), QRectF(0, 0, 40, 40));
    // No contour inside the blob, while the fellow keeps its own.
    for (int y = 0; y < 4; ++y)
        EXPECT_FALSE(redder(image.pixel(20, y))) << y;
    bool fellowOutlined = false;
    for (int y = 36; y < 40; ++y)
        fellowOutlined = fellowOutlined || redder(image.pixel(68, y));
    EXPECT_TRUE(fellowOutlined);

    int framesJoined = 0;
    while (!skin->blobRects().isEmpty() && framesJoined < 60) {
        stage.time.advance(milliseconds(16));
        paint();
        ++framesJoined;
    }
    EXPECT_TRUE(skin->blobRects().isEmpty()) << "the blob lets go once it is farther than k";
    EXPECT_GT(framesJoined, 1);
    // The surface under the flying piece is gone: its centre is clear.
    EXPECT_EQ(qAlpha(paint().pixel(20, 20)), 0);
}

TEST_F(MorphSkinFlightTest, APieceThatWasNoFellowAtTakeOffNeverAttractsTheBlob)
{
    const auto flight = stage.launch();
    paint();
    ASSERT_EQ(skin->blobRects().size(), 1);
    // The fellow leaves and the stranger comes right beside the blob.
    skin->pieces()[1].channel->update(1, 1, QPointF(200, 0));
    skin->pieces()[2].channel->update(1, 1, QPointF(-258, 0));
    paint();
    EXPECT_TRUE(skin->blobRects().isEmpty());
}

TEST_F(MorphSkinFlightTest, LandingBouncesThePieceAndItsContent)
{
    const auto flight = stage.launch();
    stage.settle(*flight);
    flight->close();
    while (!flight->isLanding())
        stage.time.advance(milliseconds(16));
    stage.time.advance(milliseconds(16));
    ASSERT_TRUE(flight->isLanding());
    const double v = flight->controller().value();
    ASSERT_GT(std::abs(v), 0.005);
    const QPointF axis = flight->impactAxis();
    ASSERT_GT(std::abs(axis.y()), std::abs(axis.x())) << "the target lies above";

    QWidget* slot = skin->slotAt(0);
    const auto* effect = qobject_cast<const ContentEffect*>(slot->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->scaleY(), 1 + 0.6 * v, 1e-9) << "stretches along the axis";
    EXPECT_NEAR(effect->scaleX(), 1 - 0.27 * v, 1e-9) << "squashes across it";
    const QPointF push = -axis / std::hypot(axis.x(), axis.y()) * 140 * v;
    EXPECT_NEAR(slot->x(), push.x(), 1);
    EXPECT_NEAR(slot->y(), push.y(), 1);

    stage.settle(*flight);
    EXPECT_EQ(slot->pos(), QPoint(0, 0));
    EXPECT_EQ(skin->watchedFlights(), 0) << "a done flight is let go";
}

TEST_F(MorphSkinFlightTest, EmptyLinksLeaveThePathAsItWas)
{
    paint();
    const qint64 rebuilds = skin->surface()->pathRebuilds();
    const QImage before = paint();
    skin->setLinks({});
    skin->update();
    EXPECT_EQ(paint(), before);
    EXPECT_EQ(skin->surface()->pathRebuilds(), rebuilds);
}

TEST_F(MorphSkinFlightTest, OnlyAnElevatedSkinCastsAShadow)
{
    // Below the search piece, clear of the outline.
    const QPoint below(20, 48);
    EXPECT_EQ(skin->shadowColor(), QColor(Qt::red));
    EXPECT_EQ(qAlpha(paint().pixel(below)), 0);
    skin->setElevation(6);
    const QRgb shadow = paint().pixel(below);
    EXPECT_GT(qAlpha(shadow), 0);
    EXPECT_GT(qRed(shadow), 0);
    EXPECT_EQ(qGreen(shadow) + qBlue(shadow), 0) << "in the theme's shadow colour";
}

TEST_F(MorphSkinFlightTest, ASkinGoneBeforeItsFlightIsDoneHearsNothing)
{
    const auto flight = stage.launch();
    paint();
    ASSERT_EQ(skin->watchedFlights(), 1);
    skin->setParent(nullptr);
    flight->abort();
    delete skin;
    stage.time.advance(milliseconds(100));

    MorphSkin* second = new MorphSkin(stage.pageWidget());
    second->setPieces({MorphPiece{.id = "again", .rect = QRectF(0, 0, 40, 40), .autoTag = true, .child = new QWidget}});
    const auto next = stage.launch(QStringLiteral("Again"), QStringLiteral("again"));
    ASSERT_EQ(second->watchedFlights(), 1);
    delete second;
    next->abort();
    stage.time.advance(milliseconds(100));
}

} // namespace
} // namespace qb
