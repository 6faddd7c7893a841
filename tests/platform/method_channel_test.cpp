/*
 * Checks how two MethodChannel ends with the same name find each other through a ChannelRegistry.
 * A call made on the application end runs the handler set on the host end, and the other way
 * round, and the handler's answer or exception comes back through the awaited task. The registry
 * is declared before the channels in each test, so it outlives them and can still be reached when
 * a channel goes away and removes its handler.
 */
#include "platform/channels/channel_error.h"
#include "platform/channels/method_channel.h"
#include "platform/channels/missing_channel_handler.h"
#include "support/await_task.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

const QString channelName = QStringLiteral("test/channel");

// Answers with what it was given, so a test can tell from the answer alone that the method name
// and arguments arrived unchanged.
QCoro::Task<QVariant> echo(MethodCall call)
{
    co_return QVariantMap{{QStringLiteral("method"), call.method}, {QStringLiteral("arguments"), call.arguments}};
}

TEST(MethodChannel, CallsReachTheOtherEndAndCarryItsAnswerBack)
{
    ChannelRegistry registry;
    MethodChannel app(channelName, ChannelEnd::application, registry);
    MethodChannel host(channelName, ChannelEnd::host, registry);
    host.setMethodCallHandler(echo);

    const QVariant answer = awaitTask(app.invokeMethod(QStringLiteral("attach"), QVariantMap{{"band", 56.0}}));
    EXPECT_EQ(answer.toMap().value("method").toString(), QStringLiteral("attach"));
    EXPECT_EQ(answer.toMap().value("arguments").toMap().value("band"), QVariant(56.0));

    // The application end has no handler yet: the host's call finds nobody.
    try {
        awaitTask(host.invokeMethod(QStringLiteral("zone")));
        FAIL() << "expected MissingChannelHandler";
    } catch (const MissingChannelHandler& missing) {
        EXPECT_EQ(missing.toString(),
                  QStringLiteral("MissingChannelHandler: nothing handles \"zone\" on test/channel"));
    }
    app.setMethodCallHandler(echo);
    EXPECT_EQ(awaitTask(host.invokeMethod(QStringLiteral("zone"))).toMap().value("method"), QVariant("zone"));
}

TEST(MethodChannel, ErrorAnswersAndOtherFailuresReachTheCaller)
{
    ChannelRegistry registry;
    MethodChannel app(channelName, ChannelEnd::application, registry);
    MethodChannel host(channelName, ChannelEnd::host, registry);
    host.setMethodCallHandler([](MethodCall call) -> QCoro::Task<QVariant> {
        if (call.method == QLatin1String("fail"))
            throw ChannelError(QStringLiteral("busy"), QStringLiteral("window is closing"));
        throw std::logic_error("fault");
        // Never reached, but the keyword makes the lambda a coroutine. Without it the throws above
        // would leave the plain call at once, instead of being kept in the task and raised where
        // the task is awaited.
        co_return QVariant();
    });
    try {
        awaitTask(app.invokeMethod(QStringLiteral("fail")));
        FAIL() << "expected ChannelError";
    } catch (const ChannelError& error) {
        EXPECT_EQ(error.code(), QStringLiteral("busy"));
        EXPECT_EQ(error.toString(), QStringLiteral("ChannelError(busy, window is closing, null)"));
    }
    EXPECT_THROW(awaitTask(app.invokeMethod(QStringLiteral("other"))), std::logic_error);
    // An empty message prints as null, just as missing details do, while details that are set
    // print as their value.
    EXPECT_EQ(ChannelError(QStringLiteral("x"), {}, 3).toString(), QStringLiteral("ChannelError(x, null, 3)"));
}

TEST(MethodChannel, AnEndThatGoesAwayRemovesOnlyItsOwnHandler)
{
    ChannelRegistry registry;
    MethodChannel app(channelName, ChannelEnd::application, registry);
    {
        MethodChannel first(channelName, ChannelEnd::host, registry);
        first.setMethodCallHandler(echo);
        EXPECT_TRUE(registry.hasHandler(channelName, ChannelEnd::host));
    }
    EXPECT_FALSE(registry.hasHandler(channelName, ChannelEnd::host));

    // Held by pointer so that it can be destroyed while a later channel for the same end still
    // lives. Its destruction must leave the newer handler registered, which then answers "new".
    auto replaced = std::make_unique<MethodChannel>(channelName, ChannelEnd::host, registry);
    replaced->setMethodCallHandler(echo);
    MethodChannel replacement(channelName, ChannelEnd::host, registry);
    replacement.setMethodCallHandler([](MethodCall) -> QCoro::Task<QVariant> { co_return QStringLiteral("new"); });
    replaced.reset();
    EXPECT_EQ(awaitTask(app.invokeMethod(QStringLiteral("any"))), QVariant(QStringLiteral("new")));

    // An empty handler unregisters the end, so the next call fails as if none had been set.
    replacement.setMethodCallHandler({});
    EXPECT_THROW(awaitTask(app.invokeMethod(QStringLiteral("any"))), MissingChannelHandler);
}

TEST(MethodChannel, UsesTheInstalledRegistryByDefault)
{
    ChannelRegistry registry;
    // Must come before the channel is built: the channel gets no registry argument and takes the
    // one installed at that time.
    ServiceOverride<ChannelRegistry> installed(registry);
    MethodChannel host(channelName, ChannelEnd::host);
    host.setMethodCallHandler(echo);
    EXPECT_TRUE(registry.hasHandler(channelName, ChannelEnd::host));
    EXPECT_FALSE(ChannelRegistry::fallback().hasHandler(channelName, ChannelEnd::host));
}

} // namespace
} // namespace qb
