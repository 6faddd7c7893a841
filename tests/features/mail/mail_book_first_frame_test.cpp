#include "mail_tab.h"

namespace qb {
namespace {

using namespace std::chrono_literals;

// The book's lazy list shows its rows down to the viewport's bottom (or to its own end) as soon as it is
// shown, in the master pane of a wide window and in one stack.
TEST_F(MailTab, TheBookIsFilledToTheViewportsBottomOnItsFirstFrame)
{
    for (const int width : {1280, 560}) {
        SCOPED_TRACE(width);
        openMail(width);
        host.resize(width, 800);
        host.time().advance(500ms);
        KeyedRowsBase& rows = loaded().rows();
        ScrollView* view = ScrollView::nearest(&rows);
        ASSERT_NE(view, nullptr);
        int bottom = 0;
        for (const QWidget* row : rows.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (row->isVisibleTo(view))
                bottom = std::max(bottom, row->mapTo(view, QPoint(0, row->height())).y());
        }
        const int end = std::min(view->height(), rows.mapTo(view, QPoint(0, rows.height())).y());
        EXPECT_GT(rows.liveCount(), 0);
        EXPECT_GE(bottom, end);
        delete shell.data();
    }
}

} // namespace
} // namespace qb
