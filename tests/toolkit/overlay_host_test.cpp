#include "toolkit/overlay_host.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace qb {
namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(OverlayHost, CoversTheFrameAndStacksItsEntries)
{
    QWidget frame;
    frame.resize(800, 600);
    frame.show();
    auto* page = new QWidget(&frame);
    auto* host = new OverlayHost(&frame);
    EXPECT_EQ(host->geometry(), QRect(0, 0, 800, 600));
    EXPECT_FALSE(host->isVisibleTo(&frame)); // nothing to show, nothing to catch
    EXPECT_EQ(OverlayHost::maybeOf(page), host);

    auto* sheet = new QWidget;
    auto* toast = new QWidget;
    host->insert(sheet);
    toast->setGeometry(20, 500, 200, 40);
    host->insert(toast, OverlayHost::Fit::free);
    EXPECT_TRUE(host->isVisibleTo(&frame));
    EXPECT_EQ(host->entries(), (QList<QWidget*>{sheet, toast}));
    EXPECT_EQ(host->children().indexOf(toast), host->children().size() - 1);
    EXPECT_EQ(sheet->geometry(), host->rect());

    // A page added later stays below the overlays.
    auto* later = new QWidget(&frame);
    EXPECT_GT(frame.children().indexOf(host), frame.children().indexOf(later));

    frame.resize(1000, 700);
    EXPECT_EQ(host->geometry(), QRect(0, 0, 1000, 700));
    EXPECT_EQ(sheet->geometry(), QRect(0, 0, 1000, 700));
    EXPECT_EQ(toast->geometry(), QRect(20, 500, 200, 40));
}

TEST(OverlayHost, TakesInputOnlyInsideItsEntries)
{
    QWidget frame;
    frame.resize(800, 600);
    frame.show();
    auto* host = new OverlayHost(&frame);
    auto* toast = new QWidget;
    toast->setGeometry(20, 500, 200, 40);
    host->insert(toast, OverlayHost::Fit::free);
    EXPECT_EQ(host->mask(), QRegion(20, 500, 200, 40));
    toast->move(40, 500);
    EXPECT_EQ(host->mask(), QRegion(40, 500, 200, 40));

    QPointer<QWidget> gone = toast;
    host->remove(toast);
    EXPECT_FALSE(host->isVisibleTo(&frame));
    EXPECT_TRUE(host->entries().isEmpty());
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
    host->remove(new QWidget(host)); // not an entry: ignored
}

TEST(OverlayHost, ForgetsAnEntryDeletedByItsOwner)
{
    QWidget frame;
    frame.resize(400, 300);
    auto* host = new OverlayHost(&frame);
    auto* menu = new QWidget;
    menu->setGeometry(10, 10, 50, 50);
    auto* tooltip = new QWidget;
    tooltip->setGeometry(100, 100, 20, 20);
    host->insert(menu, OverlayHost::Fit::free);
    host->insert(tooltip, OverlayHost::Fit::free);
    delete menu;
    EXPECT_EQ(host->entries(), QList<QWidget*>{tooltip});
    EXPECT_EQ(host->mask(), QRegion(100, 100, 20, 20));
}

} // namespace
} // namespace qb
