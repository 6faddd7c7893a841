/*
 * Checks the Suminagashi simulation, in which five seams part six ink bands along a track, and the
 * triangle mesh made from it. place() sets the pill and the track width, carried() reports the
 * pill's centre with a time, tick() advances the seams, and mesh() turns them into vertices,
 * colours and indices. The seams must stay ordered and inside the track whatever the input. To
 * show that a frame allocates nothing, the global operator new and delete are replaced, which
 * affects the whole test program.
 */
#include "core/widgets/vibe/suminagashi.h"

#include <QRectF>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <random>

// Counts heap allocations made on this thread while a test asks for it.
namespace {
// Both are per thread, so allocations on other threads never enter the count. The flag is off
// except during the measured frame.
thread_local bool gCountAllocations = false;
thread_local int gAllocations = 0;
} // namespace

// The standard array form of new calls this one, so arrays are counted too.
void* operator new(std::size_t size)
{
    if (gCountAllocations)
        ++gAllocations;
    // malloc(0) may return null, but operator new must return a valid pointer even for size 0, so
    // one byte is requested.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// Memory from the replaced new comes from malloc and has to go back through free; both forms of
// delete must therefore be replaced along with it.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace qb {
namespace {

constexpr double kWidth = 480;
constexpr double kSlot = kWidth / 6;
const QRectF kPill(196, 4, 88, 40);

// With slots of 80 px, seam 0 rests at 80 and seam 4 at 400.
double rest(int seam)
{
    return (seam + 1) * kSlot;
}

// Compares exactly: a seam at rest sits on its slot border, not merely near it.
void expectAtRest(const Suminagashi& inks, double slot = kSlot)
{
    for (int s = 0; s < Suminagashi::seams; ++s) {
        for (int j = 0; j < Suminagashi::rows; ++j)
            ASSERT_EQ(inks.seamAt(s, j), (s + 1) * slot) << s << ' ' << j;
    }
}

// The strips of every row (band, seam, band, …) laid out left to right without overlapping.
void expectRowsTile(const Suminagashi::Mesh& mesh, double width)
{
    for (int row = 0; row < Suminagashi::rows; ++row) {
        // Each vertex is an x and a y, hence the factor 2. Vertices 0 to 11 are the left and right
        // edges of the six bands, 12 to 21 those of the five seams.
        const float* v = mesh.vertices.data() + row * Suminagashi::perRow * 2;
        const auto x = [&](int vertex) { return double(v[vertex * 2]); };
        double last = 0;
        for (int band = 0; band < 6; ++band) {
            const double left = x(2 * band);
            const double right = x(2 * band + 1);
            // The small tolerance absorbs rounding, as the mesh stores floats.
            ASSERT_GE(left, last - 1e-3) << row << ' ' << band;
            ASSERT_GE(right, left) << row << ' ' << band;
            last = right;
            if (band < Suminagashi::seams) {
                const double seamLeft = x(12 + 2 * band);
                const double seamRight = x(13 + 2 * band);
                ASSERT_NEAR(seamLeft, right, 1e-3) << row << ' ' << band;
                ASSERT_GE(seamRight, seamLeft) << row << ' ' << band;
                // The next band may start only where this seam's blend ends.
                last = seamRight;
            }
        }
        ASSERT_EQ(x(11), width);
    }
}

TEST(Suminagashi, AtRestTheMeshIsTheSixFlatBands)
{
    Suminagashi inks;
    inks.place(kPill, kWidth);
    const Suminagashi::Mesh mesh = inks.mesh(kWidth, 24, 48);
    // 16 rows of 22 vertices make 352 colours and 704 coordinates. Between the rows lie 15 gaps of
    // 11 strips, each two triangles: 15 * 11 * 6 = 990 indices.
    ASSERT_EQ(mesh.vertices.size(), 704u);
    ASSERT_EQ(mesh.colors.size(), 352u);
    ASSERT_EQ(mesh.indices.size(), 990u);
    for (int row = 0; row < Suminagashi::rows; ++row) {
        const float* v = mesh.vertices.data() + row * Suminagashi::perRow * 2;
        // The 16 rows share the height of 48 evenly, 3.2 px apart, with the last one on the bottom
        // edge.
        EXPECT_FLOAT_EQ(v[1], float(row * 48 / 15.0)) << row;
        for (int band = 0; band < 6; ++band) {
            EXPECT_FLOAT_EQ(v[4 * band], float(band * kSlot));
            EXPECT_FLOAT_EQ(v[4 * band + 2], float((band + 1) * kSlot));
        }
        for (int seam = 0; seam < Suminagashi::seams; ++seam) {
            // The seams start at float 24, after 12 band vertices. Left and right edge coincide,
            // so a seam at rest has no width.
            EXPECT_FLOAT_EQ(v[24 + 4 * seam], float(rest(seam)));
            EXPECT_FLOAT_EQ(v[26 + 4 * seam], float(rest(seam)));
        }
    }
    // Every triangle of a seam strip runs from the left ink to the right one.
    EXPECT_EQ(mesh.colors[12], 0xFF393C54);
    EXPECT_EQ(mesh.colors[13], 0xFFF0EABA);
    // Vertex 12 + 2 * 4 + 1 = 21 is the right side of the last seam.
    EXPECT_EQ(mesh.colors[21], 0xFFA84442);
}

TEST(Suminagashi, VelocityHoldsWhileReportedAndDropsOnTheFourthStaleTick)
{
    Suminagashi inks;
    inks.place(kPill, kWidth);
    double t = 0;
    for (int frame = 0; frame < 10; ++frame, t += 1 / 60.0) {
        // The tick comes before the report, so the last report is still fresh when the loop ends.
        inks.tick(1 / 60.0);
        inks.carried(240 + 120 * t, t);
    }
    // Three ticks without a report keep the speed, so a late pointer event does not look like a
    // stop.
    for (int stale = 1; stale <= 3; ++stale) {
        EXPECT_NEAR(inks.velocity(), 120, 1e-6) << stale;
        inks.tick(1 / 60.0);
    }
    EXPECT_NEAR(inks.velocity(), 120, 1e-6);
    inks.tick(1 / 60.0);
    EXPECT_EQ(inks.velocity(), 0);
}

TEST(Suminagashi, PillSpeedStirsInProportionUpToFiveAndAHalfSlotsPerSecond)
{
    struct Case {
        double pxPerSecond;
        double agitation;
    };
    for (const Case& c :
         {Case{5.5 * kSlot, 1}, Case{-5.5 * kSlot, 1}, Case{11 * kSlot, 1}, Case{2.75 * kSlot, 0.5}, Case{0, 0}}) {
        Suminagashi inks;
        inks.place(kPill, kWidth);
        inks.carried(200, 1.0);
        // The two reports lie 0.1 s apart: 5.5 slots per second is 440 px/s, or 44 px here.
        // Direction does not matter, and twice that speed still gives 1.
        inks.carried(200 + c.pxPerSecond * 0.1, 1.1);
        EXPECT_NEAR(inks.agitation(), c.agitation, 1e-9) << c.pxPerSecond;
    }
}

TEST(Suminagashi, RandomDragsKeepEverySeamInsideTheTrackAndInOrder)
{
    // A fixed seed repeats the same run each time, so the step printed on failure can be found
    // again.
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> unit(0, 1);
    Suminagashi inks;
    QRectF pill = kPill;
    inks.place(pill, kWidth);
    double t = 0;
    double x = pill.center().x();
    for (int step = 0; step < 4000; ++step) {
        if (unit(random) < 0.02)
            inks.setHeld(!inks.held());
        if (unit(random) < 0.01)
            inks.stir();
        if (unit(random) < 0.05)
            pill.setHeight(20 + 30 * unit(random)); // squeezes
        if (unit(random) < 0.8) {
            x = std::clamp(x + (unit(random) - 0.5) * 60, 0.0, kWidth);
            pill.moveCenter(QPointF(x, pill.center().y()));
            inks.carried(x, t);
        }
        inks.place(pill, kWidth);
        // At most one sub-step long, so that no intermediate state passes unchecked.
        const double dt = Suminagashi::subStep * (0.2 + 0.8 * unit(random));
        inks.tick(dt); // one advance
        t += dt;
        for (int j = 0; j < Suminagashi::rows; ++j) {
            for (int s = 0; s < Suminagashi::seams; ++s) {
                ASSERT_GE(inks.seamAt(s, j), 0) << step;
                ASSERT_LE(inks.seamAt(s, j), kWidth) << step;
                if (s > 0) {
                    // Neighbouring seams may touch but never cross.
                    ASSERT_LE(inks.seamAt(s - 1, j), inks.seamAt(s, j)) << step << ' ' << s << ' ' << j;
                }
            }
        }
        if (step % 50 == 0)
            expectRowsTile(inks.mesh(kWidth, 24, 48), kWidth);
    }
}

TEST(Suminagashi, DraggedSeamsFollowThePillAndANewWidthPutsThemBackAtRest)
{
    Suminagashi inks;
    QRectF pill = kPill;
    inks.place(pill, kWidth);
    double t = 0;
    for (int frame = 0; frame < 30; ++frame, t += 1 / 60.0) {
        // 200 px/s over 30 frames carries the pill about 97 px to the right.
        pill.moveLeft(kPill.left() + 200 * t);
        inks.place(pill, kWidth);
        inks.carried(pill.center().x(), t);
        inks.tick(1 / 60.0);
    }
    // The top and bottom rows of the seams under the pill were carried right.
    EXPECT_GT(inks.seamAt(2, 0), rest(2) + 1);
    EXPECT_FALSE(inks.settled());
    const Suminagashi::Mesh mesh = inks.mesh(kWidth, 24, 48);
    // Row 7 lies at 7 * 3.2 = 22.4, close to half the height of 48.
    const float* middle = mesh.vertices.data() + 7 * Suminagashi::perRow * 2;
    EXPECT_GT(middle[26 + 4 * 3] - middle[24 + 4 * 3], 0) << "the stirred seam under the pill blends";
    EXPECT_EQ(middle[26] - middle[24], 0) << "a seam away from the pill stays sharp";

    // Another width makes the old positions meaningless: slots become 360 / 6 = 60 px, and the
    // seams and the agitation are reset at once, without a tick.
    inks.place(pill, 360);
    EXPECT_TRUE(inks.settled());
    EXPECT_EQ(inks.agitation(), 0);
    expectAtRest(inks, 60);
}

TEST(Suminagashi, AFrameAllocatesNothing)
{
    Suminagashi inks;
    inks.place(kPill, kWidth);
    // Stirring and two reports put the inks in motion, so the measured frame does real work.
    inks.stir();
    inks.carried(240, 0);
    inks.carried(250, 0.05);
    gAllocations = 0;
    gCountAllocations = true;
    inks.tick(1 / 60.0);
    const Suminagashi::Mesh mesh = inks.mesh(kWidth, 24, 48);
    // Switched off before the checks, since the test macros may allocate themselves.
    gCountAllocations = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_FALSE(mesh.vertices.empty());
}

} // namespace
} // namespace qb
