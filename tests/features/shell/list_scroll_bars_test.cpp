// The lists' thin bars are dragged by the pointer where a grip lies over them: the window's resize edge
// beside the library, the panes' divider beside the mail book.
#include "core/widgets/layout/master_detail_panes.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/mail/screens/mail_screen_ui.h"
#include "platform/channels/channel_registry.h"
#include "platform/window/native_window_host.h"
#include "support/shell/shell_fixture.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/scroll/scrollbar_thumb.h"

#include <QWindow>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The shell in a frameless window whose edges resize it, as the application's is.
class ListScrollBars : public Shell {
protected:
    ListScrollBars() { windowHost = new NativeWindowHost(&host, registry); }
    // Before the registry its channel is in.
    ~ListScrollBars() override { delete windowHost; }

    // The shown bar that meets `area` of the window.
    ScrollbarThumb* barMeeting(QRect area) const
    {
        for (ScrollbarThumb* bar : host.findChildren<ScrollbarThumb*>()) {
            if (bar->isVisible() && area.intersects(QRect(bar->mapTo(&host, QPoint()), bar->size())))
                return bar;
        }
        return nullptr;
    }

    // Drags the bar's middle down by a third of its length, by the window's own events.
    void dragDown(ScrollbarThumb* bar)
    {
        const QPoint from = input.pointOf(bar, QPoint(bar->width() / 2, bar->height() / 3));
        input.drag(from, from + QPoint(0, bar->height() / 3), 6);
        host.time().advance(100ms);
    }

    ChannelRegistry registry;
    NativeWindowHost* windowHost = nullptr;
};

TEST_F(ListScrollBars, AreDraggedAlongTheWindowsEdgeAndBesideTheDivider)
{
    open(1280, ShellTab(ShellTab::library).index());
    host.time().advance(500ms);
    const QSize window = host.size();

    ScrollbarThumb* library =
        barMeeting(QRect(host.width() - int(NativeWindowHost::resizeBorder), 0, 1, host.height()));
    ASSERT_NE(library, nullptr) << "the library's bar along the window's trailing edge";
    auto* libraryList = qobject_cast<ScrollView*>(library->parentWidget());
    const double libraryBefore = libraryList->pixels();
    dragDown(library);
    EXPECT_GT(libraryList->pixels(), libraryBefore + 100);
    EXPECT_EQ(host.size(), window) << "the edge's grip took the press";

    open(1280, ShellTab(ShellTab::mail).index());
    host.time().advance(500ms);
    MasterDetailPanes* panes = nullptr;
    for (MasterDetailPanes* shown : shell->findChildren<MasterDetailPanes*>())
        panes = shown->isVisible() ? shown : panes;
    ASSERT_NE(panes, nullptr);
    QWidget* divider = panes->divider();
    ASSERT_NE(divider, nullptr);
    const QRect dividerInWindow(divider->mapTo(&host, QPoint()), divider->size());
    ScrollbarThumb* book = barMeeting(dividerInWindow);
    ASSERT_NE(book, nullptr) << "the mail book's bar under the divider";
    auto* bookList = qobject_cast<ScrollView*>(book->parentWidget());
    const double bookBefore = bookList->pixels();
    const int masterBefore = panes->masterPane()->width();
    dragDown(book);
    EXPECT_GT(bookList->pixels(), bookBefore + 100);
    EXPECT_EQ(panes->masterPane()->width(), masterBefore) << "the divider took the press";
}

} // namespace
} // namespace qb
