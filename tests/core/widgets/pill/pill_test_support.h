/*
 * Shared ground for the selector tests: builds a selector in a known layout, sends it input events
 * and keeps what it reports. A test takes a configuration from config(), adjusts it and hands it
 * to make(), which has to come before any input helper, since these all go through the current
 * selector. Time stands under the test host's control, so a test moves it on between events by
 * itself.
 */
#pragma once

#include "core/widgets/pill/ink_pill_selector.h"
#include "support/ui/test_host.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <gtest/gtest.h>
#include <vector>

namespace qb {

// A selector of three 100 px slots on a stage under the test host, with what it told its owner, and
// pointer input sent straight to it.
class PillSelectorTest : public ::testing::Test {
protected:
    InkPillSelector::Config config(std::optional<int> selected = 0)
    {
        InkPillSelector::Config c;
        c.slots = QList<InkPillSlot>(3, InkPillSlot{});
        c.selected = selected;
        // The callbacks only write into the fixture and never answer with a new selection; a test
        // that needs the owner's answer calls setConfig.
        c.onChanged = [this](int target) { changed.push_back(target); };
        c.onActive = [this](std::optional<int> target) { actives.append(target); };
        c.slotBuilder = [this](int slot, bool active, std::optional<int>) {
            // Counts single views, so one build of the selector adds three.
            ++built;
            auto* label = new QLabel(QString::number(slot) + (active ? QStringLiteral("*") : QString()));
            label->setAlignment(Qt::AlignCenter);
            return label;
        };
        c.accent = Qt::white;
        c.wash = QColor(200, 0, 0);
        return c;
    }

    InkPillSelector* make(InkPillSelector::Config c, QRect geometry = QRect(20, 20, 300, 36))
    {
        selector = new InkPillSelector(std::move(c), stage);
        selector->setGeometry(geometry);
        selector->show();
        // Lets the work that waits for a frame run, so a test starts with a selector that is laid
        // out.
        host.time().flush();
        return selector;
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent event(type, at, selector->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(selector, &event);
    }
    void press(double x) { mouse(QEvent::MouseButtonPress, {x, 18}); }
    // No button changed during a move, hence NoButton, while the default for the held buttons
    // keeps the left one down.
    void moveTo(double x, double y = 18) { mouse(QEvent::MouseMove, {x, y}, Qt::NoButton); }
    void release(double x) { mouse(QEvent::MouseButtonRelease, {x, 18}, Qt::LeftButton, Qt::NoButton); }
    // Moves in 10 px steps with a frame between them, as a hand would.
    void dragTo(double from, double to)
    {
        const double step = to > from ? 10 : -10;
        // The end point is included if the distance is a multiple of 10: from 50 to 250 makes 20
        // moves and 320 ms. Other distances stop short of it, and equal ends send nothing.
        for (double x = from + step; step > 0 ? x <= to : x >= to; x += step) {
            moveTo(x);
            host.time().advance(std::chrono::milliseconds(16));
        }
    }

    void touch(QEvent::Type type, QList<QEventPoint> points)
    {
        QTouchEvent event(type, &touchScreen, Qt::NoModifier, points);
        QCoreApplication::sendEvent(selector, &event);
    }
    QEventPoint finger(int id, QEventPoint::State state, QPointF at) const
    {
        return QEventPoint(id, state, at, selector->mapToGlobal(at));
    }

    // Reads the spans the selector has now, so the answer follows a resize: slot 1 is at 150 in a
    // width of 300.
    double centreOf(int target) const { return InkPillGeometry::_centerOf(selector->spans(), target); }

    // Declared first because the stage below is placed through it while the fixture is being
    // built.
    TestHost host;
    QWidget* stage = host.place(new QWidget);
    QPointingDevice touchScreen{QStringLiteral("test touch"),
                                4242,
                                QInputDevice::DeviceType::TouchScreen,
                                QPointingDevice::PointerType::Finger,
                                QInputDevice::Capability::Position,
                                10,
                                0};
    // A child of the stage. A test may delete it early and call make() again.
    InkPillSelector* selector = nullptr;
    // A vector: comparing an emptied QList<int> with an empty one trips the sanitizer inside Qt.
    std::vector<int> changed;
    QList<std::optional<int>> actives;
    int built = 0;
};

} // namespace qb
