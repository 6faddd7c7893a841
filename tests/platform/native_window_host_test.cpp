/*
 * Drives a NativeWindowHost from two sides: method calls come in through the application's channel
 * end, and synthetic mouse events go to the window. The fixture joins both ends through one
 * registry and collects the maps that the host sends back. In each test attach() comes before the
 * other calls, since it hands over the measures of the title band and starts the reports. Calls
 * are awaited and events are sent synchronously, so the window and the reports can be checked on
 * the next line.
 */
#include "platform/window/native_window_host.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace qb {
namespace {

// A shown frameless window with the host, and the application's end of its channel recording what the
// host reports.
class NativeWindowHostTest : public ::testing::Test {
protected:
    NativeWindowHostTest() : app(QString::fromLatin1(NativeWindowHost::channelName), ChannelEnd::application, registry)
    {
        // The lambda is no coroutine itself: it records the report at once and returns the task of
        // answered(). Nothing it captured is needed after it returns.
        app.setMethodCallHandler([this](MethodCall call) -> QCoro::Task<QVariant> {
            reports.append(call.arguments.toMap());
            return answered();
        });
        host = new NativeWindowHost(&window, registry);
        window.setGeometry(100, 100, 800, 600);
        window.show();
    }

    static QCoro::Task<QVariant> answered() { co_return QVariant(); }

    // Hands over a band 56 high with its line centre at 32 and a minimum size of 480 × 360, and
    // returns the zone map that the host answers with.
    QVariantMap attach()
    {
        const QVariantMap arguments{{"band", 56.0}, {"lineCenter", 32.0}, {"minWidth", 480.0}, {"minHeight", 360.0}};
        return awaitTask(app.invokeMethod(QStringLiteral("attach"), arguments)).toMap();
    }

    // Takes a point in the window's own coordinates and derives the global one from where the
    // window is now. The event goes to the QWindow behind the widget, where the platform's own
    // mouse events would arrive.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
    // A move changes no button, so the event's button is NoButton; buttons that are held down go
    // in the last argument.
    void move(QPointF at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }

    // Declared first because the channel and the host are both built with it; members are
    // destroyed in reverse order, so it also goes last.
    ChannelRegistry registry;
    MethodChannel app;
    QWidget window;
    NativeWindowHost* host = nullptr;
    QList<QVariantMap> reports;
};

TEST_F(NativeWindowHostTest, AttachKeepsTheMinimumSizeAndAnswersWithTheTrailingCaptionEdge)
{
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    const QVariantMap zone = attach();
    EXPECT_EQ(window.minimumSize(), QSize(480, 360));
    const QVariantMap trailing = zone.value("trailing").toMap();
    // Three buttons of 46 each make 138.
    EXPECT_EQ(trailing.value("width"), QVariant(138.0));
    EXPECT_EQ(trailing.value("field"), QVariant(0.0));
    EXPECT_EQ(trailing.value("buttons").toStringList(), (QStringList{"minimize", "maximize", "close"}));
    EXPECT_EQ(trailing.value("grammar"), QVariant(QStringLiteral("caption")));
    EXPECT_FALSE(zone.contains("leading"));
    EXPECT_FALSE(zone.contains("hovered"));
    EXPECT_EQ(zone.value("maximized"), QVariant(false));
    EXPECT_EQ(zone.value("liveTitlebar"), QVariant(false));

    // Moves the line centre alone, from the 32 given to attach() to 28, without attaching again.
    awaitTask(app.invokeMethod(QStringLiteral("line"), QVariantMap{{"center", 28.0}}));
    EXPECT_EQ(host->lineCenter(), 28.0);
}

TEST_F(NativeWindowHostTest, ReportsTheButtonUnderThePointerWhenItChanges)
{
    move({700, 20}); // before "attach" nobody listens
    EXPECT_TRUE(reports.isEmpty());
    attach();
    move({790, 20}); // 800 - 46 … 800: close
    // Still inside the close button, which spans 754 to 800, so this move adds no report.
    move({780, 30});
    move({720, 30}); // maximize
    move({670, 55}); // minimize, the band's last row
    move({670, 56}); // below the band
    move({600, 20}); // left of the zone
    move({740, 10});
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window.windowHandle(), &leave);

    QStringList hovered;
    for (const QVariantMap& zone : reports)
        hovered.append(zone.value("hovered").toString());
    // The eight events after attach() make six reports: the second move stays on close, and the
    // move to x = 600 goes from no button to no button, since the zone starts at 800 - 138 = 662.
    // Leaving the zone or the window reports an empty name.
    EXPECT_EQ(hovered, (QStringList{"close", "maximize", "minimize", "", "maximize", ""}));
}

TEST_F(NativeWindowHostTest, MaximiseTogglesAndIsReported)
{
    attach();
    awaitTask(app.invokeMethod(QStringLiteral("maximize")));
    EXPECT_TRUE(window.isMaximized());
    ASSERT_FALSE(reports.isEmpty());
    // Only the latest report counts here; the change of state may send more than one.
    EXPECT_EQ(reports.last().value("maximized"), QVariant(true));
    awaitTask(app.invokeMethod(QStringLiteral("maximize")));
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(reports.last().value("maximized"), QVariant(false));

    awaitTask(app.invokeMethod(QStringLiteral("minimize")));
    EXPECT_TRUE(window.isMinimized());
    awaitTask(app.invokeMethod(QStringLiteral("close")));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(NativeWindowHostTest, TheSystemMenuSaysWhatTheApplicationHandedDown)
{
    attach();
    // Reads the texts of the open menu and then deletes it, so that the next search finds the menu
    // of the next call and not this one. With no menu the list is empty, and deleting null does
    // nothing.
    const auto menuTexts = [this] {
        QStringList texts;
        auto* menu = window.findChild<QMenu*>();
        for (QAction* action : menu ? menu->actions() : QList<QAction*>{})
            texts.append(action->text());
        delete menu;
        return texts;
    };
    awaitTask(app.invokeMethod(QStringLiteral("systemMenu")));
    EXPECT_EQ(menuTexts(), (QStringList{"Restore", "Minimize", "Maximize", "", "Close"}));

    host->setMenuTexts(
        {.restore = "Вернуть размер", .minimize = "Свернуть", .maximize = "Развернуть", .close = "Закрыть"});
    awaitTask(app.invokeMethod(QStringLiteral("systemMenu")));
    EXPECT_EQ(menuTexts(), (QStringList{"Вернуть размер", "Свернуть", "Развернуть", "", "Закрыть"}));
}

TEST_F(NativeWindowHostTest, MovesTheWindowItselfWhereTheSystemMoveIsRefused)
{
    attach();
    const QPoint start = window.pos();
    const QPoint pressed = window.mapToGlobal(QPoint(300, 20));
    // The press comes first: the window's later positions are measured from this point.
    send(QEvent::MouseButtonPress, {300, 20}, Qt::LeftButton, Qt::LeftButton);
    // The strip asks once the pointer has moved; the offscreen platform has no system move.
    QCursor::setPos(pressed + QPoint(5, 0));
    awaitTask(app.invokeMethod(QStringLiteral("startDrag")));
    EXPECT_EQ(window.pos(), start + QPoint(5, 0));
    // Offsets count from the press and not from the previous event. The local position stays at
    // (0, 0), so only the global one can tell the host where the pointer is.
    const auto drag = [&](QEvent::Type type, QPoint offset, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(0, 0), QPointF(pressed + offset), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    };
    drag(QEvent::MouseMove, {40, 25}, Qt::LeftButton);
    EXPECT_EQ(window.pos(), start + QPoint(40, 25));
    drag(QEvent::MouseButtonRelease, {60, 25}, Qt::NoButton); // where the pointer ended
    EXPECT_EQ(window.pos(), start + QPoint(60, 25));
    // The release ended the move, so the window stays even though this event claims the button is
    // still down.
    drag(QEvent::MouseMove, {90, 90}, Qt::LeftButton);
    EXPECT_EQ(window.pos(), start + QPoint(60, 25));
}

TEST_F(NativeWindowHostTest, ResizesFromItsEdgesDownToTheMinimum)
{
    attach();
    const QRect start = window.geometry();
    // 799 is the last column of a window 800 wide, so the press lands on the right edge. A pointer
    // at 849 is 50 farther, which gives a width of 850.
    send(QEvent::MouseButtonPress, {799, 300}, Qt::LeftButton, Qt::LeftButton);
    QMouseEvent wider(QEvent::MouseMove, QPointF(0, 0), window.mapToGlobal(QPointF(849, 300)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &wider);
    EXPECT_EQ(window.geometry(), QRect(start.topLeft(), QSize(850, 600)));
    // A pointer 100 from the left edge would leave a width of about 100. The minimum from attach()
    // holds it at 480, and the left edge and the height stay as they were.
    QMouseEvent narrow(QEvent::MouseMove, QPointF(0, 0), QPointF(start.left() + 100, start.top() + 300), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &narrow);
    EXPECT_EQ(window.geometry(), QRect(start.topLeft(), QSize(480, 600)));
    send(QEvent::MouseButtonRelease, {479, 300}, Qt::LeftButton, Qt::NoButton);
}

} // namespace
} // namespace qb
