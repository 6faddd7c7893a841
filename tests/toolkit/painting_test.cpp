#include "support/image_difference.h"
#include "toolkit/angles.h"
#include "toolkit/color_math.h"
#include "toolkit/content_effect.h"
#include "toolkit/filled_shape.h"
#include "toolkit/number_text.h"
#include "toolkit/paint_clipped.h"
#include "toolkit/path_shadow.h"
#include "toolkit/rounded_border.h"
#include "toolkit/rounded_superellipse.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace qb {
namespace {

TEST(RoundedSuperellipse, StaysInItsRectAndRoundsItsCorners)
{
    const QRectF rect(10, 20, 120, 80);
    const QPainterPath path = roundedSuperellipse(rect, 16);
    EXPECT_NEAR(path.boundingRect().left(), rect.left(), 1e-6);
    EXPECT_NEAR(path.boundingRect().top(), rect.top(), 1e-6);
    EXPECT_NEAR(path.boundingRect().right(), rect.right(), 1e-6);
    EXPECT_NEAR(path.boundingRect().bottom(), rect.bottom(), 1e-6);
    EXPECT_TRUE(path.contains(rect.center()));
    // Corners are cut; the middle of every edge is not.
    for (QPointF corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        EXPECT_FALSE(path.contains(corner + (rect.center() - corner) * 0.03)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(path.contains(QPointF(rect.center().x(), rect.top() + 0.5)));
    EXPECT_TRUE(path.contains(QPointF(rect.left() + 0.5, rect.center().y())));
    // A continuous corner reaches further along its edges than a circular one of the same radius:
    // 1.1 radius in from the corner along the edge is already off the straight line.
    EXPECT_FALSE(path.contains(QPointF(rect.left() + 16 * 1.1, rect.top() + 0.05)));
}

TEST(RoundedSuperellipse, TheLargestRadiusMakesCirclesAndCapsules)
{
    const QRectF square(0, 0, 100, 100);
    const QPainterPath circle = roundedSuperellipse(square, 9999);
    for (int i = 0; i < 64; ++i) {
        const double a = i * 2 * std::numbers::pi / 64;
        const QPointF inside(50 + 49 * std::cos(a), 50 + 49 * std::sin(a));
        const QPointF outside(50 + 51 * std::cos(a), 50 + 51 * std::sin(a));
        EXPECT_TRUE(circle.contains(inside)) << i;
        EXPECT_FALSE(circle.contains(outside)) << i;
    }
    const QPainterPath capsule = roundedSuperellipse(QRectF(0, 0, 200, 40), 9999);
    EXPECT_TRUE(capsule.contains(QPointF(100, 0.5)));
    EXPECT_TRUE(capsule.contains(QPointF(1, 20)));
    EXPECT_FALSE(capsule.contains(QPointF(3, 3)));
    // No radius: the rectangle itself.
    EXPECT_EQ(roundedSuperellipse(square, 0).boundingRect(), square);
}

TEST(RoundedBorder, PaintsItsSideInsideTheShape)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const RoundedBorder border{RoundedBorder::Kind::roundedSuperellipse, 8, BorderSide{Qt::red, 2}};
    border.paint(painter, QRectF(0, 0, 40, 40), Qt::blue);
    painter.end();
    EXPECT_EQ(image.pixelColor(20, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 3), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(
        border.toString(),
        QStringLiteral("RoundedSuperellipseBorder(BorderSide(color: Color(0xffff0000), width: 2.0), radius: 8.0)"));
    EXPECT_EQ((RoundedBorder{RoundedBorder::Kind::roundedRectangle, 4, {}}).toString(),
              QStringLiteral("RoundedRectangleBorder(BorderSide.none, radius: 4.0)"));
}

// A translucent fill or side is drawn from kept images on the device's pixels, a large ring in slices of
// one small image: what lands is what filling the shape and its ring straight on gives, up to rounding,
// wherever the shape sits between pixels, at either ratio and under a painter opacity.
TEST(RoundedBorder, ATranslucentFillAndSideLandAsFillingThemStraightOnDoes)
{
    const QColor fills[] = {Qt::transparent, QColor::fromRgba(0x80203040)};
    const QRectF rects[] = {QRectF(0.5, 0.5, 39, 39), QRectF(3.25, 2.5, 410.5, 420)};
    for (const RoundedBorder::Kind kind :
         {RoundedBorder::Kind::roundedRectangle, RoundedBorder::Kind::roundedSuperellipse}) {
        for (const qreal width : {1.0, 2.5}) {
            const RoundedBorder border{kind, 12, BorderSide{QColor::fromRgba(0x1affffff), width}};
            for (const QRectF& rect : rects) {
                for (const QColor& fill : fills) {
                    for (const qreal ratio : {1.0, 2.0}) {
                        for (const qreal opacity : {1.0, 0.6}) {
                            SCOPED_TRACE(::testing::Message() << int(kind) << " " << width << " " << rect.width() << " "
                                                              << fill.alpha() << " " << ratio << " " << opacity);
                            QImage drawn((QSizeF(420, 430) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                            drawn.fill(QColor(0x10, 0x60, 0x30));
                            QImage straight = drawn;
                            {
                                QPainter painter(&drawn);
                                painter.scale(ratio, ratio);
                                painter.setOpacity(opacity);
                                border.paint(painter, rect, fill);
                            }
                            {
                                QPainter painter(&straight);
                                painter.setRenderHint(QPainter::Antialiasing);
                                painter.scale(ratio, ratio);
                                painter.setOpacity(opacity);
                                QPainterPath ring = border.path(rect);
                                painter.fillPath(ring, fill);
                                const RoundedBorder inner{kind, BorderRadius(12).deflated(width), {}};
                                ring.addPath(inner.path(rect.adjusted(width, width, -width, -width)));
                                ring.setFillRule(Qt::OddEvenFill);
                                painter.fillPath(ring, border.side->color);
                            }
                            EXPECT_LE(largestChannelDifference(drawn, straight), 2);
                        }
                    }
                }
            }
        }
    }
}

// A band filled from its kept run lands as filling it straight on does, up to rounding: a translucent
// vertical line as tall as a window (whole and between pixels, anti-aliased as the sidebar's divider is), an edge fade
// from top to bottom as wide as a window and one from side to side as tall as a list, at either ratio, under a painter
// opacity and moved by a widget's offset.
TEST(FillBand, LandsAsFillingItStraightOnDoes)
{
    QLinearGradient down(0, 10, 0, 114);
    down.setStops({{0, QColor::fromRgba(0xfa0a0a0a)}, {0.32, QColor::fromRgba(0xc80a0a0a)}, {1, Qt::transparent}});
    QLinearGradient across(400, 0, 352, 0);
    across.setStops({{0, QColor::fromRgba(0xfffafafa)}, {0.5, QColor::fromRgba(0x73fafafa)}, {1, Qt::transparent}});
    const struct {
        const char* name;
        QRectF rect;
        QBrush brush;
        bool smooth;
    } bands[] = {
        {"line", QRectF(20, 0, 1, 700), QColor::fromRgba(0x1affffff), false},
        {"line between pixels", QRectF(5.5, 3.25, 1, 690.5), QColor::fromRgba(0x1affffff), true},
        {"fade down", QRectF(0, 10, 400, 104), down, false},
        {"fade across", QRectF(352, 20, 48, 660), across, false},
    };
    for (const auto& band : bands) {
        for (const qreal ratio : {1.0, 2.0}) {
            for (const qreal opacity : {1.0, 0.6}) {
                SCOPED_TRACE(::testing::Message() << band.name << " " << ratio << " " << opacity);
                QImage drawn((QSizeF(420, 720) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                drawn.fill(QColor(0x10, 0x60, 0x30));
                QImage straight = drawn;
                const auto paint = [&](QImage& image, const std::function<void(QPainter&)>& fill) {
                    QPainter painter(&image);
                    painter.setRenderHint(QPainter::Antialiasing, band.smooth);
                    painter.scale(ratio, ratio);
                    painter.translate(7, 3);
                    painter.setOpacity(opacity);
                    fill(painter);
                };
                paint(drawn, [&](QPainter& painter) { fillBand(painter, band.rect, band.brush); });
                paint(straight, [&](QPainter& painter) { painter.fillRect(band.rect, band.brush); });
                EXPECT_LE(largestChannelDifference(drawn, straight), 2);
            }
        }
    }
}

// A scaled image drawn in bands lands pixel for pixel as drawn at once, whatever the transform's scale and
// the image's place between pixels.
TEST(PaintInBands, AScaledImageLandsAsDrawnAtOnce)
{
    QImage photo(300, 200, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
    }
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QRectF placed(-10.3, 4.6, 250.7, 171.2);
        QImage drawn((QSizeF(240, 190) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        QImage straight = drawn;
        const auto paint = [&](QImage& image, bool banded) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(ratio, ratio);
            if (banded)
                paintInBands(painter, placed, [&] { painter.drawImage(placed, photo); });
            else
                painter.drawImage(placed, photo);
        };
        paint(drawn, true);
        paint(straight, false);
        EXPECT_EQ(drawn, straight);
    }
}

TEST(RoundedBorder, EveryCornerKeepsItsOwnRadius)
{
    // Sharp top-left, circular top-right 30, elliptical bottom-right 40 × 10, circular bottom-left 10.
    const BorderRadius mixed({0, 0}, {30, 30}, {40, 10}, {10, 10});
    const QRectF rect(0, 0, 100, 80);
    for (const RoundedBorder::Kind kind :
         {RoundedBorder::Kind::roundedRectangle, RoundedBorder::Kind::roundedSuperellipse}) {
        SCOPED_TRACE(int(kind));
        const QPainterPath path = RoundedBorder{kind, mixed, {}}.path(rect);
        EXPECT_NEAR(path.boundingRect().left(), 0, 1e-6);
        EXPECT_NEAR(path.boundingRect().bottom(), 80, 1e-6);
        EXPECT_TRUE(path.contains(QPointF(0.5, 0.5))); // sharp
        EXPECT_FALSE(path.contains(QPointF(98, 2)));   // round
        EXPECT_FALSE(path.contains(QPointF(90, 79)));  // 40 wide along the bottom edge …
        EXPECT_TRUE(path.contains(QPointF(99, 65)));   // … yet only 10 high up the right edge
        EXPECT_TRUE(path.contains(QPointF(55, 79.5)));
        EXPECT_FALSE(path.contains(QPointF(1, 79)));
    }
}

TEST(RoundedBorder, RadiiThatDoNotFitShrinkTogether)
{
    // 60 + 20 along a 40-wide side: every radius scales by a half.
    const BorderRadius fitted = BorderRadius({60, 60}, {20, 20}, {0, 0}, {0, 0}).fitted(QSizeF(40, 100));
    EXPECT_EQ(fitted, BorderRadius({30, 30}, {10, 10}, {0, 0}, {0, 0}));
    EXPECT_EQ(BorderRadius(16).fitted(QSizeF(40, 20)), BorderRadius(10));
    EXPECT_EQ(BorderRadius(6).deflated(1), BorderRadius(5));
    EXPECT_EQ(BorderRadius(0.5).deflated(1), BorderRadius(0));
}

TEST(RoundedBorder, UniformRadiusNeedsOneCircularRadiusEverywhere)
{
    EXPECT_EQ(BorderRadius(16).uniform(), 16);
    BorderRadius elliptical(16);
    elliptical.topLeft = {16, 12};
    EXPECT_EQ(elliptical.uniform(), std::nullopt);
    BorderRadius oneDiffers(16);
    oneDiffers.bottomLeft = {15, 15};
    EXPECT_EQ(oneDiffers.uniform(), std::nullopt);
    EXPECT_EQ(BorderRadius(9999).toString(), QStringLiteral("9999.0"));
    EXPECT_EQ(elliptical.toString(), QStringLiteral("BorderRadius.only(topLeft: Radius.elliptical(16.0, 12.0), "
                                                    "topRight: Radius.circular(16.0), bottomRight: "
                                                    "Radius.circular(16.0), bottomLeft: Radius.circular(16.0))"));
    EXPECT_NE(qHash(elliptical), qHash(BorderRadius(16)));
}

TEST(RoundedBorder, InterpolatesCornersSidesAndSwitchesKindHalfway)
{
    const RoundedBorder tag{RoundedBorder::Kind::roundedRectangle, 16, BorderSide{Qt::red, 1}};
    BorderRadius target(28);
    target.topLeft = {28, 8};
    const RoundedBorder surface{RoundedBorder::Kind::roundedSuperellipse, target, BorderSide{Qt::blue, 3}};
    const RoundedBorder early = RoundedBorder::lerp(tag, surface, 0.25);
    EXPECT_EQ(early.kind, RoundedBorder::Kind::roundedRectangle);
    EXPECT_EQ(early.radius.topLeft, (BorderRadius::Corner{19, 14}));
    EXPECT_EQ(early.radius.bottomRight, (BorderRadius::Corner{19, 19}));
    ASSERT_TRUE(early.side);
    EXPECT_EQ(early.side->width, 1.5);
    EXPECT_EQ(RoundedBorder::lerp(tag, surface, 0.5).kind, RoundedBorder::Kind::roundedSuperellipse);
    EXPECT_EQ(RoundedBorder::lerp(tag, surface, 0), tag);
    EXPECT_EQ(RoundedBorder::lerp(tag, surface, 1), surface);
}

TEST(BorderSide, BlendsThroughNoneAsATransparentHairOfWidthZero)
{
    const std::optional<BorderSide> red = BorderSide{QColor(255, 0, 0), 2};
    const std::optional<BorderSide> half = BorderSide::lerp(std::nullopt, red, 0.5);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width, 1);
    EXPECT_NEAR(half->color.alphaF(), 0.5, 1e-3);
    EXPECT_NEAR(half->color.redF(), 0.5, 1e-3);
    EXPECT_EQ(BorderSide::lerp(std::nullopt, std::nullopt, 0.5), std::nullopt);
    EXPECT_EQ(BorderSide::lerp(red, std::nullopt, 0), red);
    // A spring swinging past the end can take the width below 0: no side then.
    EXPECT_EQ(BorderSide::lerp(red, std::nullopt, 1.2), std::nullopt);
}

// Whatever paintClipped paints over the whole path comes out as the path filled with anti-aliasing.
TEST(PaintClipped, KeepsTheAntiAliasedCoverageOfThePath)
{
    QPainterPath circle;
    circle.addEllipse(QPointF(30, 30), 20.3, 20.3);
    struct Case {
        const char* name;
        qreal ratio;
        QPointF shift;
    };
    for (const Case& c : {Case{"plain", 1, {0, 0}}, Case{"hi-dpi, fractional origin", 2, {5.5, 3.25}}}) {
        SCOPED_TRACE(c.name);
        const auto image = [&c](const std::function<void(QPainter&)>& paint) {
            QImage out(QSize(70, 70) * c.ratio, QImage::Format_ARGB32_Premultiplied);
            out.setDevicePixelRatio(c.ratio);
            out.fill(Qt::transparent);
            QPainter painter(&out);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(c.shift);
            paint(painter);
            return out;
        };
        const QImage clipped = image([&circle](QPainter& painter) {
            paintClipped(painter, circle, [](QPainter& layer) { layer.fillRect(QRectF(-10, -10, 90, 90), Qt::red); });
        });
        const QImage filled = image([&circle](QPainter& painter) { painter.fillPath(circle, Qt::red); });
        int partial = 0, worst = 0, offColour = 0;
        for (int y = 0; y < clipped.height(); ++y) {
            for (int x = 0; x < clipped.width(); ++x) {
                const int alpha = qAlpha(clipped.pixel(x, y));
                partial += alpha > 0 && alpha < 255 ? 1 : 0;
                worst = std::max(worst, std::abs(alpha - qAlpha(filled.pixel(x, y))));
                // The edge fades the paint's own colour: every (premultiplied) channel is scaled alike.
                const QRgb stored = reinterpret_cast<const QRgb*>(clipped.constScanLine(y))[x];
                offColour += stored == qRgba(alpha, 0, 0, alpha) ? 0 : 1;
            }
        }
        EXPECT_EQ(offColour, 0);
        EXPECT_GT(partial, 60 * c.ratio); // a soft edge all round, not a stair of whole pixels
        EXPECT_LE(worst, 2);
        const QPoint centre = ((QPointF(30, 30) + c.shift) * c.ratio).toPoint();
        EXPECT_EQ(clipped.pixelColor(centre), QColor(Qt::red));
        EXPECT_EQ(qAlpha(clipped.pixel(1, 1)), 0);
    }
}

TEST(PaintClipped, KeepsTheInnerHalfOfAStrokeAlongThePath)
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QPainterPath square;
    square.addRect(QRectF(10, 10, 40, 40));
    paintClipped(painter, square, [&square](QPainter& layer) { layer.strokePath(square, QPen(Qt::blue, 4)); });
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(30, 11), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(image.pixel(30, 12)), 0);
    EXPECT_EQ(qAlpha(image.pixel(30, 9)), 0);
    EXPECT_EQ(qAlpha(image.pixel(30, 8)), 0);
}

// Masks are kept between paints: each shape still gets its own, whatever it shares with the last.
TEST(PaintClipped, EachShapeOfOneSizeKeepsItsOwnCoverage)
{
    QPainterPath circle;
    circle.addEllipse(QRectF(10, 10, 40, 40));
    QPainterPath square;
    square.addRect(QRectF(10, 10, 40, 40));
    for (const QPainterPath* path : {&circle, &square, &circle, &square}) {
        QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintClipped(painter, *path, [](QPainter& layer) { layer.fillRect(QRect(0, 0, 60, 60), Qt::green); });
        painter.end();
        EXPECT_EQ(qAlpha(image.pixel(12, 12)), path == &square ? 255 : 0);
        EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::green));
    }
}

class ContentEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.resize(100, 100);
        paintSolid(&parent, Qt::white);
        child->setGeometry(40, 40, 20, 20);
        paintSolid(child, Qt::red);
        child->setGraphicsEffect(effect);
    }

    static void paintSolid(QWidget* widget, const QColor& color)
    {
        QPalette palette;
        palette.setColor(QPalette::Window, color);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }

    QColor at(int x, int y) { return parent.grab().toImage().pixelColor(x, y); }

    QWidget parent;
    QWidget* child = new QWidget(&parent);
    ContentEffect* effect = new ContentEffect;
};

TEST_F(ContentEffectTest, ScalesTheContentAboutItsOriginWhileTheGeometryStays)
{
    effect->setScale(2, 2, QPointF(10, 10));
    EXPECT_EQ(at(32, 50), QColor(Qt::red)); // beyond the child's own rect
    EXPECT_EQ(at(28, 50), QColor(Qt::white));
    EXPECT_EQ(child->geometry(), QRect(40, 40, 20, 20));
    EXPECT_EQ(effect->boundingRectFor(QRectF(0, 0, 20, 20)), QRectF(-10, -10, 40, 40));

    effect->setScale(0.5, 0.5, QPointF(0, 0)); // about the top-left corner: 40 … 50
    EXPECT_EQ(at(45, 45), QColor(Qt::red));
    EXPECT_EQ(at(55, 45), QColor(Qt::white));
    EXPECT_EQ(at(45, 55), QColor(Qt::white));
}

TEST_F(ContentEffectTest, FadesAndPassesStraightThroughAtRest)
{
    EXPECT_TRUE(effect->isIdentity());
    EXPECT_EQ(at(50, 50), QColor(Qt::red));
    EXPECT_EQ(at(38, 50), QColor(Qt::white));
    effect->setOpacity(0.5);
    const QColor half = at(50, 50);
    EXPECT_EQ(half.red(), 255);
    EXPECT_NEAR(half.green(), 128, 2);
    effect->setOpacity(0);
    EXPECT_EQ(at(50, 50), QColor(Qt::white));
}

TEST(PathShadow, AReusedShadowKeepsItsPlaceAndTakesItsOwnColour)
{
    QPainterPath card;
    card.addRoundedRect(QRectF(20.5, 20, 60, 40), 8, 8);
    const auto paint = [&](QPointF by, QColor color) {
        QImage image(160, 140, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintPathShadow(painter, card.translated(by), color, QPointF(0, 4), 12);
        return image;
    };
    const QColor grey(0, 0, 0, 80);
    const QImage first = paint({0, 0}, grey);
    // Moved by whole pixels: the same shadow, moved with it.
    const QImage moved = paint({17, 9}, grey);
    EXPECT_EQ(moved.copy(17, 9, 143, 131), first.copy(0, 0, 143, 131));
    // Just below the card the shadow shows, in the colour asked for each time.
    const QColor red = paint({0, 0}, QColor(255, 0, 0, 80)).pixelColor(50, 66);
    const QColor plain = first.pixelColor(50, 66);
    EXPECT_GT(plain.alpha(), 0);
    EXPECT_EQ(plain.red(), 0);
    EXPECT_EQ(red.alpha(), plain.alpha());
    EXPECT_GT(red.red(), 0);
    EXPECT_EQ(red.green(), 0);
}

TEST(Angles, ClockwiseRadiansBecomeCounterClockwiseDegrees)
{
    EXPECT_DOUBLE_EQ(toQtDegrees(std::numbers::pi / 2), -90.0);
    EXPECT_DOUBLE_EQ(toQtDegrees(-std::numbers::pi), 180.0);
}

TEST(ColorMath, BlendsAndMeasuresContrast)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.478, 1e-3);
    EXPECT_NEAR(relativeLuminance(QColor(0xFA, 0xFA, 0xFA)), 0.955973, 1e-6);
    const QColor blended = alphaBlend(withAlpha(QColor(0xE7, 0x00, 0x0B), 0.16), QColor(0xFA, 0xFA, 0xFA));
    EXPECT_NEAR(blended.redF() * 255, 0.16 * 0xE7 + 0.84 * 0xFA, 0.01);
    EXPECT_NEAR(blended.greenF() * 255, 0.84 * 0xFA, 0.01);
    EXPECT_EQ(blended.alpha(), 255);
    // Over a translucent background the result's alpha grows.
    EXPECT_NEAR(alphaBlend(withAlpha(Qt::black, 0.5), withAlpha(Qt::white, 0.5)).alphaF(), 0.75, 1e-4);
    EXPECT_EQ(alphaBlend(Qt::transparent, Qt::white), QColor(Qt::white));
    EXPECT_EQ(lerpColor(Qt::black, Qt::white, 0.5).rgba(), QColor(128, 128, 128).rgba());
    EXPECT_EQ(colorText(QColor::fromRgba(0x26000000)), QStringLiteral("Color(0x26000000)"));
}

TEST(NumberText, PrintsTheShortestRoundTripWithAFraction)
{
    EXPECT_EQ(numberText(1), QStringLiteral("1.0"));
    EXPECT_EQ(numberText(0.9), QStringLiteral("0.9"));
    EXPECT_EQ(numberText(-2.5), QStringLiteral("-2.5"));
    EXPECT_EQ(numberText(9999), QStringLiteral("9999.0"));
}

} // namespace
} // namespace qb
