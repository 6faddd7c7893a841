#include "morph/skin/inner_band.h"
#include "morph/skin/morph_skin_surface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace qb {
namespace {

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
            MorphSkinSurface surface({2, 200000});
            const QSize size = (QSizeF(260, 100) * ratio).toSize();
            QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QImage straight = drawn;
            {
                QPainter painter(&drawn);
                painter.scale(ratio, ratio);
                surface.paint(painter, settings, pieces, {});
            }
            {
                QPainter painter(&straight);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.scale(ratio, ratio);
                const QPainterPath& outline = surface.path(settings, pieces, {});
                painter.fillPath(outline, look.fill);
                painter.fillPath(innerBand(outline, 1), look.contour);
            }
            EXPECT_EQ(drawn, straight);
        }
    }
}

} // namespace
} // namespace qb
