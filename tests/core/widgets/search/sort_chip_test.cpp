#include "core/widgets/search/pill_chip_face.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/search/sort_chip.h"
#include "support/ui/test_host.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

TEST(SortChip, ArrowFollowsDirectionAndWidthEasesOut)
{
    TestHost host;
    int taps = 0;
    auto* chip = host.place(new SortChip(QStringLiteral("Date"), 57400, true, std::nullopt, [&] { ++taps; }));
    host.time().advance(300ms);
    const qreal bare = chip->face()->targetWidth();

    chip->setSelected(true, true);
    const qreal arrowed = chip->face()->targetWidth();
    EXPECT_DOUBLE_EQ(arrowed - bare, 20.0); // the gap and the arrow
    host.time().advance(100ms);
    const qreal shown = chip->face()->sizeHint().width();
    // Ease-out cubic is 87.5 % of the way at half time.
    EXPECT_NEAR(shown, bare + 0.875 * (arrowed - bare), 1.5);
    host.time().advance(200ms);
    EXPECT_EQ(chip->face()->sizeHint().width(), int(std::ceil(arrowed)));

    chip->setSelected(false, true); // unselected chips show no arrow
    EXPECT_LT(chip->face()->targetWidth(), arrowed - 16);
    chip->tapArea()->tap();
    EXPECT_EQ(taps, 1);
}

// A chip told its state before it sits under a theme (a fresh sign-in builds the header before placing
// it) ends as wide as its themed label, as one placed first does.
TEST(SortChip, KeepsItsRoomWhenTheThemeArrivesWhileItsWidthEases)
{
    TestHost host;
    auto* placed = host.place(new SortChip(QStringLiteral("Archive"), 57400, false, std::nullopt, [] {}));
    auto* early = new SortChip(QStringLiteral("Archive"), 57400, false, std::nullopt, [] {});
    early->setSelected(false, std::nullopt);
    host.place(early);
    host.time().advance(300ms);
    EXPECT_EQ(early->face()->width(), placed->face()->width());
    EXPECT_EQ(early->face()->sizeHint(), placed->face()->sizeHint());
}

} // namespace
} // namespace qb
