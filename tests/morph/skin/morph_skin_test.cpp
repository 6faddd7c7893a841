#include "morph/fixed_theme_scope.h"
#include "morph/skin/morph_skin.h"
#include "morph/theme/morph_theme.h"
#include "toolkit/content_effect.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <gtest/gtest.h>

namespace qb {
namespace {

const QColor fill(0x20, 0x30, 0x40);
const QColor contour(0xff, 0x00, 0x00);

// Where presses and releases reached it, in its own coordinates.
class PressLog : public QWidget {
public:
    QList<QPointF> presses, releases;

protected:
    void mousePressEvent(QMouseEvent* event) override { presses.append(event->position()); }
    void mouseReleaseEvent(QMouseEvent* event) override { releases.append(event->position()); }
};

// Two or three 40 × 40 pieces of radius 16 under the "ink" style (k 10) at cell 3, as the glyph and mail
// controls use them.
class MorphSkinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const MorphTheme ink{Qt::black, Qt::black, MorphSkinStyle::ink()};
        new FixedThemeScope(&root, ThemeExtensions().with(ink));
        root.resize(240, 100);
        skin->setGeometry(0, 0, 240, 100);
        skin->setColor(fill);
        skin->setStroke({contour, 1});
        skin->setCell(3);
    }

    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static MorphPiece piece(QString id, double x, std::optional<QColor> tint = std::nullopt)
    {
        return MorphPiece{.id = std::move(id), .rect = QRectF(x, 30, 40, 40), .radius = 16, .tint = tint};
    }

    // The skin and its children over nothing: no window background.
    QImage paint()
    {
        QImage image(skin->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        skin->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    const LiquidTracer::Counters& lastTrace() const { return skin->surface()->tracer().lastTrace(); }
    qint64 rebuilds() const { return skin->surface()->pathRebuilds(); }

    QWidget root;
    MorphSkin* skin = new MorphSkin(&root);
};

TEST_F(MorphSkinTest, RetracesOnlyWhenTheSignatureChanges)
{
    MorphPiece left = piece("left", 10), right = piece("right", 150);
    skin->setPieces({left, right});
    paint();
    EXPECT_EQ(rebuilds(), 1);
    EXPECT_EQ(lastTrace().clustersRetraced, 2);

    // A tint is painted over the surface without tracing it again.
    const QColor lit(0x00, 0xc0, 0x00);
    left.tint = lit;
    skin->setPieces({left, right});
    const QImage tinted = paint();
    EXPECT_EQ(rebuilds(), 1);
    EXPECT_EQ(tinted.pixelColor(30, 50), lit);
    EXPECT_EQ(tinted.pixelColor(170, 50), fill);
    // So is a new fill colour.
    const QColor dim(0x50, 0x50, 0x50);
    skin->setColor(dim);
    EXPECT_EQ(paint().pixelColor(170, 50), dim);
    EXPECT_EQ(rebuilds(), 1);
    skin->setColor(fill);

    // A channel moves one piece: only its cluster is traced again.
    right.channel->update(1, 1, QPointF(5, 0));
    paint();
    EXPECT_EQ(rebuilds(), 2);
    EXPECT_EQ(lastTrace().clustersRetraced, 1);
    EXPECT_EQ(lastTrace().clustersReused, 1);

    // Extra masses are part of the signature: a new one is a new cluster, an equal list is no change.
    const QList<MorphMass> extra = {{QRectF(90, 10, 20, 20), 4}};
    skin->setExtraMasses(extra);
    const QImage withMass = paint();
    EXPECT_EQ(rebuilds(), 3);
    EXPECT_EQ(lastTrace().clustersRetraced, 1);
    EXPECT_EQ(lastTrace().clustersReused, 2);
    EXPECT_EQ(withMass.pixelColor(100, 20), fill);
    skin->setExtraMasses(extra);
    paint();
    EXPECT_EQ(rebuilds(), 3);

    // The cell is part of every cluster's signature.
    skin->setCell(4);
    paint();
    EXPECT_EQ(rebuilds(), 4);
    EXPECT_EQ(lastTrace().clustersRetraced, 3);
}

TEST_F(MorphSkinTest, PiecesJoinWithinKAndMergeWellInsideIt)
{
    // Between flat sides g apart the field at the midpoint is g / 2 − k / 4: outlines join below 5, while
    // the cluster (and the cost of tracing both together) starts at a gap of k.
    struct Case {
        double gap;
        double widen; // the left piece's channel scale along x
        int clusters;
        bool merged;
    };
    const Case cases[] = {
        {12, 1, 2, false},
        {7, 1, 1, false},
        {3, 1, 1, true},
        // 40 × 1.05 grows the right side by 1: the gap drops to 11, still apart; 1.1 takes it to k.
        {12, 1.05, 2, false},
        {12, 1.1, 1, false},
        {12, 1.4, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gap " << c.gap << " widened " << c.widen);
        MorphPiece left = piece("left", 60), right = piece("right", 100 + c.gap);
        left.channel->update(c.widen, 1);
        skin->setPieces({left, right});
        const QImage image = paint();
        EXPECT_EQ(lastTrace().clustersRetraced, c.clusters);
        const double middle = (100 + 20 * (c.widen - 1) + 100 + c.gap) / 2;
        EXPECT_EQ(image.pixelColor(int(middle), 50).alpha(), c.merged ? 255 : 0);
        EXPECT_EQ(image.pixelColor(80, 50), fill);
        EXPECT_EQ(image.pixelColor(int(120 + c.gap), 50), fill);
    }
}

TEST_F(MorphSkinTest, StrokesTheInnerHalfOfTheOutlineOfAFullCapsule)
{
    // Height 56 with radius 56, as the shell's capsule: traced as a capsule with its radius held at 28.
    skin->setPieces({MorphPiece{.id = "shell-capsule", .rect = QRectF(10, 20, 200, 56), .radius = 56}});
    skin->setCell(std::nullopt); // the style's cell, 6
    const QImage image = paint();
    // The flat top side lies on y = 20: the contour fills the pixel row just inside it and nothing outside.
    EXPECT_EQ(image.pixelColor(110, 20), contour);
    EXPECT_EQ(image.pixelColor(110, 19).alpha(), 0);
    EXPECT_EQ(image.pixelColor(110, 22), fill);
    EXPECT_EQ(image.pixelColor(110, 75), contour);
    EXPECT_EQ(image.pixelColor(110, 76).alpha(), 0);
    // The round ends: at the middle height the outline stands at x 10 and 210.
    for (const QPoint end : {QPoint(10, 48), QPoint(209, 48)}) {
        EXPECT_GT(image.pixelColor(end).red(), 150);
        EXPECT_GT(image.pixelColor(end).alpha(), 128);
    }
    EXPECT_EQ(image.pixelColor(8, 48).alpha(), 0);
    // A circle of radius 28 leaves the corner of the box empty.
    EXPECT_EQ(image.pixelColor(13, 23).alpha(), 0);
    // Anti-aliased where the outline runs diagonally.
    int partial = 0;
    for (int x = 10; x < 38; ++x) {
        for (int y = 20; y < 48; ++y) {
            const int alpha = image.pixelColor(x, y).alpha();
            partial += alpha > 0 && alpha < 255 ? 1 : 0;
        }
    }
    EXPECT_GT(partial, 15);
}

TEST_F(MorphSkinTest, ChildrenAreLaidOutAtTheirPiecesAndLeaveWithThem)
{
    auto* glyph = new QWidget;
    QPointer<QWidget> invite = new QWidget;
    MorphPiece first = piece("glyph", 10), second = piece("invite", 62);
    first.child = glyph;
    second.child = invite;
    skin->setPieces({first, second});
    EXPECT_EQ(glyph->parentWidget(), skin);
    EXPECT_EQ(glyph->geometry(), QRect(10, 30, 40, 40));
    EXPECT_EQ(invite->geometry(), QRect(62, 30, 40, 40));
    EXPECT_EQ(skin->sizeHint(), QSize(102, 70));

    // The offset moves the child, so Qt routes pointer input to where it is drawn.
    second.channel->update(1, 1, QPointF(0, 20));
    EXPECT_EQ(invite->geometry(), QRect(62, 50, 40, 40));
    EXPECT_EQ(skin->childAt(80, 85), invite);

    skin->setPieces({first});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(invite.isNull());
    EXPECT_EQ(glyph->parentWidget(), skin);
}

TEST_F(MorphSkinTest, ANewChannelObjectIsFollowedAndTheOldOneForgotten)
{
    auto* content = new QWidget;
    MorphPiece glyph = piece("glyph", 10);
    glyph.child = content;
    skin->setPieces({glyph});
    const std::shared_ptr<MorphPieceChannel> old = glyph.channel;
    glyph.channel = std::make_shared<MorphPieceChannel>(); // equal in values, yet another object
    skin->setPieces({glyph});
    old->update(1, 1, QPointF(30, 0));
    EXPECT_EQ(content->pos(), QPoint(10, 30));
    glyph.channel->update(1, 1, QPointF(0, 10));
    EXPECT_EQ(content->pos(), QPoint(10, 40));
}

TEST_F(MorphSkinTest, ScaleGrowsSurfaceAndContentAboutTheCentreWhileTheLayoutStays)
{
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::yellow);
    content->setPalette(palette);
    MorphPiece glyph = piece("glyph", 100);
    glyph.child = content;
    skin->setPieces({glyph});
    glyph.channel->update(1.2, 1.2);
    EXPECT_EQ(content->geometry(), QRect(100, 30, 40, 40));
    const QImage image = paint();
    // 48 × 48 about the centre (120, 50): 96 … 144 across, while the child's own rect ends at 100 and 140.
    EXPECT_EQ(image.pixelColor(97, 50), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(142, 50), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(94, 50).alpha(), 0);
    EXPECT_EQ(skin->surface()->tracer().lastTrace().clustersRetraced, 1);
}

TEST_F(MorphSkinTest, HitTestingLooksThroughEachPiecesTransform)
{
    auto* left = new QWidget;
    auto* right = new QWidget;
    auto* button = new QWidget(right);
    button->setGeometry(0, 0, 20, 40);
    MorphPiece a = piece("left", 10), b = piece("right", 60);
    a.child = left;
    b.child = right;
    skin->setPieces({a, b});
    EXPECT_EQ(skin->hitTestChildren(QPointF(12, 32)), left);
    EXPECT_EQ(skin->hitTestChildren(QPointF(65, 50)), button);
    EXPECT_EQ(skin->hitTestChildren(QPointF(90, 50)), right);
    EXPECT_EQ(skin->hitTestChildren(QPointF(55, 50)), nullptr);

    // Shrunk to half about its centre the left piece covers 20 … 40 only.
    a.channel->update(0.5, 0.5);
    EXPECT_EQ(skin->hitTestChildren(QPointF(12, 32)), nullptr);
    EXPECT_EQ(skin->hitTestChildren(QPointF(22, 42)), left);
    EXPECT_EQ(left->size(), QSize(40, 40));

    // Grown by half, the right piece reaches 50 … 110 and over the gap; the last piece is tested first.
    b.channel->update(1.5, 1.5);
    EXPECT_EQ(skin->hitTestChildren(QPointF(55, 50)), button);
    EXPECT_EQ(skin->hitTestChildren(QPointF(108, 50)), right);
    EXPECT_EQ(skin->childTransform(1).map(QPointF(0, 0)), QPointF(50, 20));

    // A scale of 0 cannot be inverted: that child cannot be hit.
    a.channel->update(0, 0);
    EXPECT_EQ(skin->hitTestChildren(QPointF(30, 50)), nullptr);
    EXPECT_EQ(skin->hitTestChildren(QPointF(70, 50)), button);
}

// Presses reach a scaled piece where it is drawn, not where it is laid out, at the point of its content
// under the pointer.
TEST_F(MorphSkinTest, PressesFollowWhereEachPieceIsDrawn)
{
    auto* content = new PressLog;
    MorphPiece glyph = piece("glyph", 100);
    glyph.child = content;
    skin->setPieces({glyph});
    root.show();
    const auto click = [&](QPoint at) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, QPointF(at), QPointF(root.mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(root.windowHandle(), &event);
        }
    };
    // The piece is laid out at 100 … 140 × 30 … 70, about the centre (120, 50).
    const struct {
        double scale;
        QPoint at;
        std::optional<QPointF> local;
    } cases[] = {
        {1, {105, 50}, QPointF(5, 20)},           {1.5, {92, 50}, QPointF(4.0 / 3, 20)}, // drawn over 90 … 150
        {1.5, {146, 74}, QPointF(112.0 / 3, 36)}, // beyond the layout on both axes
        {0.5, {105, 50}, std::nullopt},           // drawn over 110 … 130 only
        {0.5, {125, 45}, QPointF(30, 10)},        {0, {120, 50}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " at " << c.at.x() << "," << c.at.y());
        glyph.channel->update(c.scale, c.scale);
        content->presses.clear();
        content->releases.clear();
        click(c.at);
        if (!c.local) {
            EXPECT_TRUE(content->presses.isEmpty());
            continue;
        }
        ASSERT_EQ(content->presses.size(), 1);
        EXPECT_NEAR(content->presses[0].x(), c.local->x(), 1e-6);
        EXPECT_NEAR(content->presses[0].y(), c.local->y(), 1e-6);
        EXPECT_EQ(content->releases, content->presses);
    }
}

} // namespace
} // namespace qb
