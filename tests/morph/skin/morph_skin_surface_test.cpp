#include "morph/liquid_field/liquid_tracer.h"
#include "morph/skin/inner_band.h"
#include "morph/skin/morph_skin_surface.h"
#include "support/image_difference.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace qb {
namespace {

// The surface's paint of `pieces`, and `straightOn`'s paint of the outline it traced, on transparent
// images of 260 × 100 at `ratio`.
std::pair<QImage, QImage> paintedBothWays(const MorphSkinSurface::Settings& settings,
                                          const QList<ResolvedPiece>& pieces, qreal ratio,
                                          const std::function<void(QPainter&, const QPainterPath&)>& straightOn)
{
    MorphSkinSurface surface({2, 200000});
    QImage drawn((QSizeF(260, 100) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QImage straight = drawn;
    {
        QPainter painter(&drawn);
        painter.scale(ratio, ratio);
        surface.paint(painter, settings, pieces, {});
    }
    QPainter painter(&straight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    straightOn(painter, surface.path(settings, pieces, {}));
    painter.end();
    return {drawn, straight};
}

// The surface draws its fill and its contour in layers of its own; what lands on the device is what
// filling the outline and then the contour's band straight onto it gives, to the bit. The shell's pair:
// a capsule and a round piece 12 apart, merged by the liquid neck, at device pixel ratios 1 and 2.
TEST(MorphSkinSurfaceTest, PaintsThePixelsOfTheFillAndTheContourDrawnStraightOn)
{
    const MorphPiece capsule{.id = "capsule", .rect = QRectF(10, 20, 160, 56), .radius = 56};
    const MorphPiece round{.id = "round", .rect = QRectF(182, 20, 56, 56), .radius = 28};
    const QList<ResolvedPiece> pieces{{&capsule, capsule.rect}, {&round, round.rect}};
    const struct {
        QColor fill;
        QColor contour;
    } looks[] = {
        {QColor(0xf0, 0xf0, 0xf0), QColor::fromRgba(0x26000000)},
        {QColor::fromRgba(0x80203040), QColor::fromRgba(0x26ffffff)},
        {QColor(0x20, 0x30, 0x40), QColor(0xff, 0x00, 0x00)},
    };
    for (const qreal ratio : {1.0, 2.0}) {
        for (const auto& look : looks) {
            SCOPED_TRACE(::testing::Message() << ratio << " " << look.fill.name(QColor::HexArgb).toStdString() << " "
                                              << look.contour.name(QColor::HexArgb).toStdString());
            const MorphSkinSurface::Settings settings{24, 6, look.fill, {look.contour, 1}, 0};
            const auto [drawn, straight] =
                paintedBothWays(settings, pieces, ratio, [&](QPainter& painter, const QPainterPath& outline) {
                    painter.fillPath(outline, look.fill);
                    painter.fillPath(innerBand(outline, 1), look.contour);
                });
            EXPECT_EQ(drawn, straight);
        }
    }
}

// A tinted piece's tint is its rect grown by half a cell, held to the outline: what lands is the tint
// painted SourceAtop over the filled outline, up to rounding, at the outline's anti-aliased edge too and
// nowhere outside it. A round piece pulled off a capsule by a neck, where the tint's own edge shows.
TEST(MorphSkinSurfaceTest, HoldsATintToTheOutlineAsSourceAtopDoes)
{
    MorphPiece capsule{.id = "capsule", .rect = QRectF(10.3, 20.6, 160, 56), .radius = 56};
    const MorphPiece round{.id = "round", .rect = QRectF(182, 20, 56, 56), .radius = 28};
    for (const QColor tint : {QColor(0x60, 0x40, 0xc0, 0x40), QColor(0xff, 0x20, 0x20, 0xe0)}) {
        capsule.tint = tint;
        const QList<ResolvedPiece> pieces{{&capsule, capsule.rect}, {&round, round.rect}};
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << ratio << " " << tint.name(QColor::HexArgb).toStdString());
            const MorphSkinSurface::Settings settings{24, 6, QColor(0xf0, 0xee, 0xf4), {Qt::transparent, 0}, 0};
            const auto [drawn, straight] =
                paintedBothWays(settings, pieces, ratio, [&](QPainter& painter, const QPainterPath& outline) {
                    painter.fillPath(outline, settings.color);
                    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                    QPainterPath grown;
                    grown.addRoundedRect(capsule.rect.adjusted(-3, -3, 3, 3), 31, 31);
                    painter.fillPath(grown, tint);
                });
            EXPECT_LE(largestChannelDifference(drawn, straight), 2);
        }
    }
}

// The painted outline is the traced one with fewer points: at rest and pulled into a neck, at device pixel
// ratios 1 and 2, what lands differs from filling and banding the traced loops point for point no more than
// moving an edge by a twentieth of a pixel would, and the outline holds at most half their points.
TEST(MorphSkinSurfaceTest, PaintsTheTracedOutlineWithFewerPointsAndTheSameLook)
{
    const struct {
        const char* name;
        QRectF first;
        double firstRadius;
        QRectF second;
        double secondRadius;
        double k;
        double cell;
    } skins[] = {
        {"tab bar at rest", QRectF(10, 10, 160, 56), 56, QRectF(182, 10, 56, 56), 28, 10, 6},
        {"tab bar pulled", QRectF(10, 10, 168.5, 56), 56, QRectF(182, 10, 56, 56), 28, 10, 6},
        {"panel controls", QRectF(20.3, 30, 40, 40), 16, QRectF(72.3, 30, 40, 40), 16, 10, 3},
        {"merged squares", QRectF(30, 20, 60, 60), 4, QRectF(84, 40, 70, 50), 20, 24, 6},
    };
    const QColor fill(0xf0, 0xee, 0xf4);
    const QColor contour = QColor::fromRgba(0x26000000);
    for (const auto& skin : skins) {
        const MorphPiece first{.id = "first", .rect = skin.first, .radius = skin.firstRadius};
        const MorphPiece second{.id = "second", .rect = skin.second, .radius = skin.secondRadius};
        const QList<ResolvedPiece> pieces{{&first, first.rect}, {&second, second.rect}};
        const MorphSkinSurface::Settings settings{skin.k, skin.cell, fill, {contour, 1}, 0};
        LiquidTracer tracer({2, 200000});
        const QPainterPath traced =
            tracer.trace({{{first.rect, first.radius}, {second.rect, second.radius}}, skin.k}, skin.cell);
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << skin.name << " at " << ratio);
            MorphSkinSurface surface({2, 200000});
            const auto [drawn, straight] =
                paintedBothWays(settings, pieces, ratio, [&](QPainter& painter, const QPainterPath&) {
                    painter.fillPath(traced, fill);
                    painter.fillPath(innerBand(traced, 1), contour);
                });
            EXPECT_LE(largestChannelDifference(drawn, straight), int(std::ceil(255 * 0.05 * ratio)));
            EXPECT_LE(surface.path(settings, pieces, {}).elementCount(), traced.elementCount() / 2);
        }
    }
}

} // namespace
} // namespace qb
