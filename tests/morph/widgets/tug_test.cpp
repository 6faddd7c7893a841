#include "morph/skin/morph_pane_channel.h"
#include "morph/widgets/advance_while.h"
#include "morph/widgets/tug.h"
#include "support/fake_time.h"
#include "toolkit/spring_animation.h"
#include "toolkit/ticker.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <cmath>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

double lengthOf(QPointF p)
{
    return std::hypot(p.x(), p.y());
}

// A 40 × 40 piece whose content is a child with a grandchild, pulled by synthesised mouse events.
class TugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 400);
        tug->setGeometry(180, 180, 40, 40);
        window.show();
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // `at` in the tug's coordinates; the event goes to the innermost widget, as Qt would send it.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
              const QPointingDevice* device = QPointingDevice::primaryPointingDevice())
    {
        QMouseEvent event(type, grandchild->mapFrom(tug, at), grandchild->mapFrom(tug, at), tug->mapToGlobal(at),
                          button, buttons, Qt::NoModifier, device);
        QCoreApplication::sendEvent(grandchild, &event);
    }
    void press(QPointF at = {20, 20}) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void move(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF at = {20, 20}) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

    Ticker& chase() const { return *tug->findChild<Ticker*>(QString(), Qt::FindDirectChildrenOnly); }
    bool moving() const
    {
        bool any = chase().state() == QAbstractAnimation::Running;
        for (const SpringAnimation* value : tug->findChildren<SpringAnimation*>())
            any = any || value->isAnimating();
        return any;
    }
    // Frames until everything rests.
    int settle()
    {
        return advanceWhile(
            time, [this] { return moving(); }, 300);
    }

    FakeTime time;
    QWidget window;
    std::shared_ptr<MorphPieceChannel> channel = std::make_shared<MorphPieceChannel>();
    QWidget* content = new QWidget;
    QWidget* grandchild = new QWidget(content);
    Tug* tug = new Tug(content, channel, &window);
    int updates = 0;
    QMetaObject::Connection counting =
        QObject::connect(channel.get(), &MorphPieceChannel::changed, [this] { ++updates; });
};

TEST_F(TugTest, RestsUntilGrabbedAndGrowsOnlyByThePressWithoutAMove)
{
    grandchild->setGeometry(0, 0, 40, 40);
    EXPECT_TRUE(channel->isIdentity());
    EXPECT_EQ(tug->pull().scaleX, 1);
    EXPECT_EQ(tug->pull().offset, QPointF());
    EXPECT_EQ(content->geometry(), QRect(0, 0, 40, 40)) << "lays out exactly its child";

    press();
    double largest = 1;
    for (int frame = 0; frame < 20; ++frame) {
        time.advance(16ms);
        EXPECT_EQ(channel->offset(), QPointF());
        EXPECT_EQ(channel->scaleX(), channel->scaleY());
        largest = std::max(largest, channel->scaleX());
    }
    // 4 px wider and taller at full press; the spring bounces a little past it on the way.
    EXPECT_GT(largest, 44.0 / 40);
    EXPECT_LT(largest, 45.0 / 40);
    time.advance(1s);
    EXPECT_DOUBLE_EQ(channel->scaleX(), 44.0 / 40);
    EXPECT_EQ(channel->offset(), QPointF());
    release();
    settle();
    EXPECT_FALSE(moving());
    EXPECT_TRUE(channel->isIdentity());
    EXPECT_EQ(content->geometry(), QRect(0, 0, 40, 40)) << "the tug never moves its child";
}

TEST_F(TugTest, OffsetAndStretchStayBoundedHoweverFarThePointerGoes)
{
    grandchild->setGeometry(0, 0, 40, 40);
    press();
    for (QPointF far : {QPointF(20 + 5000, 20), QPointF(20, 20 - 20000), QPointF(-3000, 4000), QPointF(20, 20)}) {
        for (int frame = 0; frame < 30; ++frame) {
            // Jumps back and forth keep the pull speed high too.
            move(frame % 2 ? far : QPointF(20, 20) + (far - QPointF(20, 20)) * 0.5);
            time.advance(16ms);
            const Tug::Pull pull = tug->pull();
            EXPECT_LE(lengthOf(pull.offset), 40 + 1e-9);
            EXPECT_LE(lengthOf(pull.stretch), 14 + 1e-9);
            EXPECT_EQ(channel->offset(), QPointF(pull.offset.x() * pull.scaleX, pull.offset.y() * pull.scaleY));
        }
    }
    move(QPointF(20 + 5000, 20));
    time.advance(500ms);
    EXPECT_NEAR(lengthOf(tug->pull().offset), 40, 0.5) << "a long pull reaches the bound";
    EXPECT_GT(channel->scaleX(), channel->scaleY()) << "stretched along the pull";
}

TEST_F(TugTest, IgnoresASecondPointerAndOtherButtons)
{
    grandchild->setGeometry(0, 0, 40, 40);
    send(QEvent::MouseButtonPress, {20, 20}, Qt::RightButton, Qt::RightButton);
    move({100, 20});
    time.advance(160ms);
    EXPECT_TRUE(channel->isIdentity());
    EXPECT_FALSE(moving());
    send(QEvent::MouseButtonRelease, {100, 20}, Qt::RightButton, Qt::NoButton);

    // A press with the primary and the secondary button together is not a primary press either.
    send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_FALSE(moving());
    send(QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);

    press();
    move({60, 20});
    // Until the press has settled too.
    time.advance(2s);
    const QPointF held = channel->offset();
    ASSERT_GT(held.x(), 0);

    const QPointingDevice other(QStringLiteral("second mouse"), 4242, QInputDevice::DeviceType::Mouse,
                                QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3);
    send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton, &other);
    send(QEvent::MouseMove, {20, -300}, Qt::NoButton, Qt::LeftButton, &other);
    send(QEvent::MouseButtonRelease, {20, -300}, Qt::LeftButton, Qt::NoButton, &other);
    // Nor does releasing the secondary button while the primary one holds.
    send(QEvent::MouseButtonRelease, {60, 20}, Qt::RightButton, Qt::LeftButton);
    time.advance(160ms);
    EXPECT_EQ(channel->offset(), held);
    EXPECT_EQ(chase().state(), QAbstractAnimation::Running);
    release({60, 20});
    settle();
    EXPECT_TRUE(channel->isIdentity());
}

TEST_F(TugTest, ALongFrameAdvancesTheChaseByAThirtiethOfASecondOnly)
{
    grandchild->setGeometry(0, 0, 40, 40);
    // The same pull stepped once by 200, 34 and 33 ms.
    const auto pullAfter = [this](int ms) {
        press();
        move({120, 20});
        Ticker& ticker = chase();
        ticker.setCurrentTime(ticker.currentTime() + ms);
        const QPointF offset = channel->offset();
        release({120, 20});
        // Let the pull spring back fully before the next run.
        for (SpringAnimation* value : tug->findChildren<SpringAnimation*>())
            value->setValue(0);
        return offset;
    };
    const QPointF capped = pullAfter(200);
    EXPECT_GT(capped.x(), 0);
    EXPECT_EQ(pullAfter(34), capped);
    EXPECT_LT(pullAfter(33).x(), capped.x());
}

TEST_F(TugTest, AReleaseWhileCatchingUpHandsItsVelocityToTheReturnSpring)
{
    grandchild->setGeometry(0, 0, 40, 40);
    press();
    move({140, 20});
    time.advance(32ms);
    ASSERT_GT(tug->pull().offset.x(), 0);
    const double atRelease = channel->offset().x();
    release({140, 20});

    double farthest = atRelease, nearest = atRelease;
    int frames = 0;
    while (moving() && frames < 300) {
        time.advance(16ms);
        farthest = std::max(farthest, channel->offset().x());
        nearest = std::min(nearest, channel->offset().x());
        ++frames;
    }
    EXPECT_GT(farthest, atRelease) << "the piece keeps going the way it was moving";
    EXPECT_LT(nearest, 0) << "the return overshoots";
    EXPECT_FALSE(moving());
    EXPECT_TRUE(channel->isIdentity()) << "and settles at rest";

    // Idle: no ticker runs and nothing is reported any more.
    updates = 0;
    time.advance(1s);
    EXPECT_EQ(updates, 0);
}

TEST_F(TugTest, WatchesDescendantsAddedLater)
{
    grandchild->setGeometry(0, 0, 10, 10);
    auto* late = new QWidget(grandchild);
    late->setGeometry(0, 0, 10, 10);
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), late->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(late, &event);
    time.advance(160ms);
    EXPECT_GT(channel->scaleX(), 1);
}

} // namespace
} // namespace qb
