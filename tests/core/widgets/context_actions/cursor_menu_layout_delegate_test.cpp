/*
 * A table of pointer positions and menu sizes checks where the menu is placed in a 1000 × 600
 * area, with no widgets involved.
 */
#include "core/widgets/context_actions/cursor_menu_layout_delegate.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

struct Placement {
    // Names the row in the trace of a failed check.
    const char* name;
    QPointF pointer;
    QSizeF menu;
    QPointF expected;
};

TEST(CursorMenuLayoutDelegateTest, OpensAtThePointerAwayFromEdgesItWouldCrossAndKeepsAMargin)
{
    const QSizeF area(1000, 600);
    const Placement table[] = {
        {"room everywhere", {300, 200}, {240, 200}, {300, 200}},
        {"100 px from the right edge opens to the left", {900, 200}, {240, 200}, {660, 200}},
        {"near the bottom opens upward", {300, 550}, {240, 200}, {300, 350}},
        {"both at once", {900, 550}, {240, 200}, {660, 350}},
        {"the corner keeps 8 px", {3, 3}, {240, 200}, {8, 8}},
        {"exactly 8 px of room stays after the pointer", {752, 392}, {240, 200}, {752, 392}},
        {"taller than the area less 16 px sits 8 px from the top", {300, 100}, {240, 590}, {300, 8}},
        {"wider than the area sits 8 px from the start", {100, 100}, {995, 200}, {8, 100}},
        {"flipped left beyond the start edge", {200, 100}, {795, 200}, {8, 100}},
    };
    for (const Placement& row : table) {
        SCOPED_TRACE(row.name);
        // At 900 a 240 wide menu would end at 1140, past 992, so it flips to 900 − 240 = 660. From
        // 752 it ends exactly at 992 and stays. A flip from 200 with width 795 gives −595, which
        // is raised to 8.
        EXPECT_EQ(CursorMenuLayoutDelegate{row.pointer}.positionFor(area, row.menu), row.expected);
    }
}

} // namespace
} // namespace qb
