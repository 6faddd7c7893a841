/*
 * These tests paint reaction glyphs into images and compare single pixels or whole images, so they
 * check what is drawn and not how. A painter value carries the reaction, the ink and optional
 * pointers to a preview animation and a feedback pulse. Those two move the glyph away from its
 * resting picture, while a painter without them stays at rest. The last test covers the widget
 * around the painter: when it repaints, its size and its accessibility state.
 */
#include "core/widgets/reaction/reaction_feedback.h"
#include "core/widgets/reaction/reaction_icon.h"
#include "support/fake_time.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

const QColor kGround(0, 160, 0);
const QColor kInk(20, 20, 120);

// The glyph at ten pixels per unit over a plain ground.
QImage paintGlyph(const ReactionIconPainter& painter, QSize size = QSize(280, 280))
{
    // The image keeps its size whatever size is given to the painter, so pictures painted with
    // different sizes can still be compared.
    QImage image(QSize(280, 280), QImage::Format_ARGB32_Premultiplied);
    image.fill(kGround);
    QPainter p(&image);
    painter.paint(p, size);
    return image;
}

// Where glyph point (x, y) lands in the image.
QColor at(const QImage& image, double x, double y)
{
    // The image spans 28 units, with glyph zero 2 units in from the left and top. Point (18, 13.5)
    // is read at pixel (200, 155), and (-1, -1) in the margin at (10, 10).
    return image.pixelColor(int((x + 2) * 10), int((y + 2) * 10));
}

TEST(ReactionIconTest, CutsShowTheGroundAndEraseNothingElse)
{
    const QImage good = paintGlyph({Reaction::good, kInk});
    EXPECT_EQ(at(good, 18, 13.5), kGround) << "upper finger gap";
    EXPECT_EQ(at(good, 17.5, 16.7), kGround) << "lower finger gap";
    EXPECT_EQ(at(good, 18, 11.5), kInk) << "hand";
    EXPECT_EQ(at(good, 18, 19), kInk) << "hand";
    EXPECT_EQ(at(good, -1, -1), kGround) << "outside";

    const QImage fire = paintGlyph({Reaction::fire, kInk});
    EXPECT_EQ(at(fire, 5.81, 7.21), kGround) << "highlight";
    EXPECT_EQ(at(fire, 12, 12), kInk) << "heart";
    EXPECT_EQ(at(fire, 8, 10), kInk) << "heart beside the highlight";
    EXPECT_EQ(at(fire, 12, 23), kGround) << "below the point";
}

TEST(ReactionIconTest, MaybeIsTheHeadphonesAndAnEmptyBoxPaintsNothing)
{
    EXPECT_EQ(paintGlyph({Reaction::maybe, kInk}), paintGlyph({Reaction::skip, kInk}));
    EXPECT_NE(paintGlyph({Reaction::maybe, kInk}), paintGlyph({Reaction::good, kInk}));
    QImage blank(QSize(280, 280), QImage::Format_ARGB32_Premultiplied);
    blank.fill(kGround);
    // One zero side is enough to paint nothing, whichever side it is.
    EXPECT_EQ(paintGlyph({Reaction::fire, kInk}, QSize(0, 28)), blank);
    EXPECT_EQ(paintGlyph({Reaction::fire, kInk}, QSize(28, 0)), blank);
}

TEST(ReactionIconTest, OnlyTheReactionBeingPlayedLeavesRest)
{
    FakeTime time;
    ReactionFeedback feedback;
    const ReactionIconPainter heart{Reaction::fire, kInk, nullptr, &feedback};
    const ReactionIconPainter thumb{Reaction::good, kInk, nullptr, &feedback};
    const ReactionIconPainter bare{Reaction::fire, kInk};
    const QImage rest = paintGlyph(heart);

    feedback.play(Reaction::fire);
    // 300 ms is well inside the 840 ms pulse of fire, so the heart is caught away from rest. The
    // thumb watches the same feedback but stays at 1, because another reaction is playing.
    time.advance(300ms);
    EXPECT_LT(heart.confirmation(), 1);
    EXPECT_EQ(thumb.confirmation(), 1);
    EXPECT_EQ(bare.confirmation(), 1);
    EXPECT_NE(paintGlyph(heart), rest);
    EXPECT_EQ(paintGlyph(bare), rest);

    feedback.cancel();
    EXPECT_EQ(heart.confirmation(), 1);
    EXPECT_EQ(paintGlyph(heart), rest);
}

TEST(ReactionIconTest, PreviewLeansTheGlyph)
{
    QVariantAnimation preview;
    // Both ends are 1.0, so the animation's value is 1.0 without it ever being started.
    preview.setStartValue(1.0);
    preview.setEndValue(1.0);
    for (Reaction reaction : {Reaction::skip, Reaction::good, Reaction::fire})
        EXPECT_NE(paintGlyph({reaction, kInk, &preview}), paintGlyph({reaction, kInk})) << int(reaction);
}

TEST(ReactionIconTest, RepaintsOnlyForAnotherGlyphAndStaysHidden)
{
    FakeTime time;
    ReactionFeedback feedback;
    ReactionIcon icon({Reaction::good, kInk, nullptr, &feedback}, 20);
    const ReactionIconPainter same{Reaction::good, kInk, nullptr, &feedback};
    EXPECT_FALSE(same.shouldRepaint(icon.painter()));
    // Skip and maybe share one glyph, so changing between them needs no repaint.
    EXPECT_FALSE((ReactionIconPainter{Reaction::skip, kInk}).shouldRepaint({Reaction::maybe, kInk}));
    // Each entry differs from the icon's painter in one thing only: the reaction, the colour, or
    // the feedback pointer.
    const QList<ReactionIconPainter> others{{Reaction::fire, kInk, nullptr, &feedback},
                                            {Reaction::good, Qt::red, nullptr, &feedback},
                                            {Reaction::good, kInk}};
    for (const ReactionIconPainter& other : others)
        EXPECT_TRUE(other.shouldRepaint(icon.painter()));
    EXPECT_EQ(icon.size(), QSize(20, 20));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&icon);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().invisible);
}

} // namespace
} // namespace qb
