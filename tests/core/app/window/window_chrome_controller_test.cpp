/*
 * Tests the controller that talks to the window's host over a channel, with a scripted host that
 * records calls and answers, holds or fails them. Requests end up in host.calls in the order they
 * were sent. Zones come back in two ways, as the answer to attach or in a "zone" call from the
 * host, and both end in zone() and the changed signal. Channel errors are logged and go no
 * further, a missing host is met with silence, and other exceptions reach the caller.
 */
#include "core/app/window/window_chrome_controller.h"
#include "platform/channels/channel_error.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/scripted_channel_host.h"
#include "window_printers.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

// Taken from the controller, so the scripted host and the controller meet on the same channel.
const QString channel = QString::fromLatin1(WindowChromeController::channelName);

// Builds a zone in the form the host sends, a map of plain values. The hovered key is left out
// when no value is given, and its absence means that no button is hovered.
QVariantMap trailingZone(const QVariant& hovered = {})
{
    QVariantMap zone{
        {"trailing", QVariantMap{{"width", 138.0}, {"buttons", QVariantList{"minimize", "maximize", "close"}}}}};
    if (hovered.isValid())
        zone.insert("hovered", hovered);
    return zone;
}

class WindowChromeControllerTest : public ::testing::Test {
protected:
    // The registry comes first because the host and the controller are built on it; members are
    // destroyed in reverse order, so it also outlives both.
    ChannelRegistry registry;
    ScriptedChannelHost host{channel, registry};
    WindowChromeController controller{registry};
    LogCapture logs;
};

TEST_F(WindowChromeControllerTest, AttachTellsTheHostTheBandLineAndMinimumAndTakesTheAnsweredZone)
{
    // The answer has to be scripted before attach() sends its call.
    host.answer("attach", trailingZone());
    int changed = 0;
    QObject::connect(&controller, &Notifier::changed, [&] { ++changed; });
    EXPECT_EQ(controller.lastLine(), std::nullopt);
    awaitTask(controller.attach(32));

    ASSERT_EQ(host.methods(), QStringList{"attach"});
    const QVariantMap arguments = host.calls[0].arguments.toMap();
    // Only lineCenter comes from the caller; the band and the minimum size are the controller's
    // own. The whole map is compared, so an extra key fails as well.
    EXPECT_EQ(arguments,
              (QVariantMap{{"band", 56.0}, {"lineCenter", 32.0}, {"minWidth", 480.0}, {"minHeight", 360.0}}));
    // QVariant treats an integer and a double of the same value as equal, so the comparison above
    // would not notice an integer. The type is checked on its own, as attach() is called with the
    // integer 32.
    for (const QVariant& value : arguments)
        EXPECT_EQ(value.typeId(), QMetaType::Double);
    EXPECT_EQ(controller.lastLine(), 32.0);
    ASSERT_TRUE(controller.zone().trailing);
    EXPECT_EQ(controller.zone().trailing->width, 138.0);
    EXPECT_EQ(changed, 1);
}

TEST_F(WindowChromeControllerTest, SendsTheLineOnlyWhenItMoves)
{
    awaitTask(controller.attach(32));
    awaitTask(controller.placeLine(32)); // the frame's first placement at the same density
    awaitTask(controller.placeLine(28));
    awaitTask(controller.placeLine(28));
    awaitTask(controller.placeLine(32));
    // Five calls send three messages. Attach already carries 32, so placing 32 sends nothing; 28
    // is sent once and its repeat dropped. The final 32 goes out because the comparison is with
    // the last line, not with the one given at attach.
    EXPECT_EQ(host.methods(), (QStringList{"attach", "line", "line"}));
    EXPECT_EQ(host.calls[1].arguments, QVariant(QVariantMap{{"center", 28.0}}));
    EXPECT_EQ(host.calls[2].arguments, QVariant(QVariantMap{{"center", 32.0}}));
    EXPECT_EQ(controller.lastLine(), 32.0);
}

TEST_F(WindowChromeControllerTest, ActionsSendTheirMethodsEachTime)
{
    awaitTask(controller.press(WindowButton::close));
    awaitTask(controller.press(WindowButton::minimize));
    awaitTask(controller.press(WindowButton::maximize));
    // Toggling sends the same "maximize" as the button. The controller does not drop repeats here
    // as it does for the line, so two toggles are two messages.
    awaitTask(controller.toggleMaximize());
    awaitTask(controller.toggleMaximize());
    awaitTask(controller.showSystemMenu());
    awaitTask(controller.startDrag());
    EXPECT_EQ(host.methods(),
              (QStringList{"close", "minimize", "maximize", "maximize", "maximize", "systemMenu", "startDrag"}));
    // An invalid QVariant means that the call has no argument at all, not an empty map.
    for (const MethodCall& call : host.calls)
        EXPECT_FALSE(call.arguments.isValid()) << call.method.toStdString();
}

TEST_F(WindowChromeControllerTest, FollowsTheZonesTheHostReports)
{
    awaitTask(controller.attach(32));
    int changed = 0;
    QObject::connect(&controller, &Notifier::changed, [&] { ++changed; });

    // The host gets an empty answer: the zone is taken from the call's argument and nothing is
    // sent back.
    EXPECT_EQ(awaitTask(host.call("zone", trailingZone("close"))), QVariant());
    EXPECT_EQ(controller.zone().hovered, WindowButton::close);
    awaitTask(host.call("zone", trailingZone("close"))); // equal: nobody is told
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(awaitTask(host.call("resize", trailingZone())), QVariant()); // not ours: ignored
    EXPECT_EQ(controller.zone().hovered, WindowButton::close);
    // A call without a zone resets to the empty one and counts as a change, so the total is 2: the
    // hover and this reset.
    awaitTask(host.call("zone", QVariant()));
    EXPECT_EQ(controller.zone(), WindowZone{});
    EXPECT_EQ(changed, 2);
}

TEST_F(WindowChromeControllerTest, TheAttachAnswerReplacesAZoneReportedBeforeIt)
{
    host.answer("attach", trailingZone());
    // Holding the answer lets the host's own zone call arrive while attach is still waiting, which
    // is why attach is not awaited here.
    host.hold("attach");
    auto attaching = controller.attach(28);
    awaitTask(host.call("zone", trailingZone("maximize")));
    EXPECT_EQ(controller.zone().hovered, WindowButton::maximize);
    host.release();
    awaitTask(std::move(attaching));
    // The answer has no hovered key, so the reported hover is gone: the answer replaces the zone
    // as a whole and is not merged into it.
    EXPECT_EQ(controller.zone().hovered, std::nullopt);
    EXPECT_TRUE(controller.zone().trailing);
}

TEST_F(WindowChromeControllerTest, AHostThatAnswersNothingLeavesTheInitialZone)
{
    host.answer("attach", QVariant());
    awaitTask(controller.attach(32));
    EXPECT_EQ(controller.zone(), WindowZone{});
}

TEST(WindowChromeControllerWithoutHost, EveryCallEndsSilently)
{
    // No host is created on this registry, so each call below finds nobody to answer.
    ChannelRegistry registry;
    WindowChromeController controller(registry);
    LogCapture logs;
    int changed = 0;
    QObject::connect(&controller, &Notifier::changed, [&] { ++changed; });
    awaitTask(controller.attach(32));
    awaitTask(controller.placeLine(28));
    awaitTask(controller.press(WindowButton::close));
    awaitTask(controller.toggleMaximize());
    awaitTask(controller.showSystemMenu());
    awaitTask(controller.startDrag());
    EXPECT_EQ(controller.zone(), WindowZone{});
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(logs.lines().isEmpty()) << logs.lines().join('\n').toStdString();
}

TEST_F(WindowChromeControllerTest, ErrorAnswersAreLoggedAndKeepTheZone)
{
    const ChannelError error(QStringLiteral("no-window"), QStringLiteral("the window is gone"));
    for (const char* method : {"attach", "line", "close", "minimize", "maximize", "systemMenu", "startDrag"})
        host.fail(method, error);
    // A failed attach does not stop the controller from taking zones: the host's call just after
    // it is still accepted.
    awaitTask(controller.attach(32));
    awaitTask(host.call("zone", trailingZone("close")));
    const WindowZone before = controller.zone();
    // The line is still sent although attach failed, which gives the second warning in the list
    // below.
    awaitTask(controller.placeLine(28));
    awaitTask(controller.press(WindowButton::close));
    awaitTask(controller.press(WindowButton::minimize));
    awaitTask(controller.toggleMaximize());
    awaitTask(controller.showSystemMenu());
    awaitTask(controller.startDrag());
    EXPECT_EQ(controller.zone(), before);
    const QString text = QStringLiteral("ChannelError(no-window, the window is gone, null)");
    // Seven failed calls give seven warnings in call order. Attach has its own wording, and
    // toggleMaximize() is logged under "maximize", the name of the method it sends.
    EXPECT_EQ(logs.lines(LogLevel::warning), (QStringList{
                                                 "Window chrome zone unavailable: " + text,
                                                 "Window chrome \"line\" failed: " + text,
                                                 "Window chrome \"close\" failed: " + text,
                                                 "Window chrome \"minimize\" failed: " + text,
                                                 "Window chrome \"maximize\" failed: " + text,
                                                 "Window chrome \"systemMenu\" failed: " + text,
                                                 "Window chrome \"startDrag\" failed: " + text,
                                             }));
}

TEST_F(WindowChromeControllerTest, OtherFailuresReachTheCaller)
{
    // Neither of these is a ChannelError, so the controller does not handle them; awaiting the
    // task throws the original type again.
    host.fail("attach", std::runtime_error("host crashed"));
    host.fail("close", std::logic_error("fault"));
    EXPECT_THROW(awaitTask(controller.attach(32)), std::runtime_error);
    EXPECT_THROW(awaitTask(controller.press(WindowButton::close)), std::logic_error);
    // What reaches the caller is not logged as a warning too, so one failure is not told twice.
    EXPECT_TRUE(logs.lines(LogLevel::warning).isEmpty());
}

} // namespace
} // namespace qb
