#include "toolkit/overflow_layer.h"

#include "support/fake_time.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_view.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <gtest/gtest.h>

namespace qb {
namespace {

class Filled : public QWidget {
public:
    Filled(QColor color, QWidget* parent) : QWidget(parent), _color(color) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), _color); }

private:
    QColor _color;
};

// A 300 × 300 grey window holding a white 300 × 200 panel, in it a 100 × 50 owner whose layer reaches
// 100 px below its box and paints red as far as it may.
class OverflowLayerTest : public ::testing::Test {
protected:
    OverflowLayerTest()
    {
        window.resize(300, 300);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::gray);
        window.setPalette(palette);
        panel = new Filled(Qt::white, &window);
        panel->setGeometry(0, 0, 300, 200);
        middle = new QWidget(panel);
        middle->setGeometry(0, 0, 300, 200);
        owner = new QWidget(middle);
        owner->setGeometry(50, 20, 100, 50);
        layer = new OverflowLayer(owner, [](QPainter& painter) { painter.fillRect(0, 0, 100, 400, Qt::red); });
        layer->setMargins(QMargins(0, 0, 0, 100));
        window.show();
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QColor at(int x, int y) { return window.grab().toImage().pixelColor(x, y); }
    // The rest of the event loop's turn, in which the layer follows what moved.
    static void turn() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    QWidget window;
    Filled* panel;
    QWidget* middle;
    QWidget* owner;
    OverflowLayer* layer;
};

TEST_F(OverflowLayerTest, PaintsBeyondTheOwnerUpToTheClipBoundary)
{
    // The owner's parent holds the overflow, so the layer sits beside the owner.
    EXPECT_EQ(layer->parentWidget(), middle);
    EXPECT_EQ(at(100, 150), QColor(Qt::red));
    EXPECT_EQ(at(100, 175), QColor(Qt::white));
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Reaching past the panel: the panel, a clip boundary, cuts it.
    OverflowLayer::markClipBoundary(panel);
    layer->setMargins(QMargins(0, 0, 0, 250));
    EXPECT_EQ(layer->parentWidget(), panel);
    EXPECT_EQ(at(100, 195), QColor(Qt::red));
    EXPECT_EQ(at(100, 205), QColor(Qt::gray));
    EXPECT_EQ(layer->geometry().bottom(), 199);
}

TEST_F(OverflowLayerTest, FollowsTheOwnerAndItsAncestors)
{
    owner->move(170, 20);
    owner->move(180, 20);
    turn();
    EXPECT_EQ(at(100, 150), QColor(Qt::white));
    EXPECT_EQ(at(230, 150), QColor(Qt::red));

    middle->move(0, 30);
    turn();
    EXPECT_EQ(layer->geometry().topLeft(), QPoint(180, 20));
    EXPECT_EQ(at(230, 195), QColor(Qt::red));

    owner->hide();
    turn();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(at(230, 150), QColor(Qt::white));
}

TEST_F(OverflowLayerTest, FollowsANewChainAfterAParentChange)
{
    owner->move(55, 20);
    middle->move(0, 5);
    turn();
    EXPECT_EQ(layer->geometry().topLeft(), QPoint(55, 20));

    // Reaching past the panel under a new box: the layer moves up to the panel and follows the box.
    OverflowLayer::markClipBoundary(panel);
    layer->setMargins(QMargins(0, 0, 0, 250));
    auto* box = new QWidget(panel);
    box->setGeometry(0, 50, 300, 150);
    box->show();
    middle->setParent(box);
    middle->show();
    EXPECT_EQ(layer->parentWidget(), panel);
    box->move(0, 60);
    turn();
    EXPECT_EQ(layer->geometry().top(), 60 + 5 + 20);
}

class FeedRow : public QWidget {
public:
    explicit FeedRow(int)
    {
        // A light reaching 40 px beyond the row on both sides, as an artwork's glow does.
        light = new OverflowLayer(this, [](QPainter& painter) { painter.fillRect(-50, -50, 400, 300, Qt::red); });
        light->setMargins(QMargins(0, 40, 0, 40));
    }
    void apply(int) {}
    QSize sizeHint() const override { return QSize(300, 100); }
    OverflowLayer* light;
};

TEST(OverflowLayerInScrollView, StaysInsideTheScrolledContentWhichCarriesItAlong)
{
    FakeTime time;
    QWidget window;
    window.resize(300, 600);
    auto* header = new Filled(Qt::gray, &window);
    header->setGeometry(0, 0, 300, 100);
    auto* view = new ScrollView(AxisDirection::down, &window);
    view->setGeometry(0, 100, 300, 500);
    auto* rows =
        new KeyedRows<int, FeedRow>([](int i) { return QString::number(i); }, [](int i) { return new FeedRow(i); });
    view->setContent(rows);
    rows->apply({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    window.show();
    view->jumpTo(20);

    OverflowLayer* first = rows->rowFor("0")->light;
    EXPECT_EQ(first->parentWidget(), view->content());
    EXPECT_EQ(window.grab().toImage().pixelColor(150, 95), QColor(Qt::gray));

    const QRect placed = first->geometry();
    for (int i = 1; i <= 10; ++i)
        view->jumpTo(20 + 10 * i);
    EXPECT_EQ(first->geometry(), placed);
    EXPECT_EQ(first->parentWidget(), view->content());
}

TEST_F(OverflowLayerTest, StacksDirectlyAboveTheOwnersBranchAndDiesWithIt)
{
    auto* before = new Filled(Qt::blue, middle);
    before->setGeometry(0, 100, 300, 20);
    before->stackUnder(owner);
    before->show();
    auto* after = new Filled(Qt::green, middle);
    after->setGeometry(0, 140, 300, 20);
    after->show();
    layer->setMargins(QMargins(0, 0, 0, 101)); // re-placed
    // Over the sibling painted before the owner, under the one painted after it.
    EXPECT_EQ(at(100, 110), QColor(Qt::red));
    EXPECT_EQ(at(100, 150), QColor(Qt::green));

    QPointer<OverflowLayer> watched = layer;
    delete owner;
    EXPECT_TRUE(watched.isNull());
}

} // namespace
} // namespace qb
