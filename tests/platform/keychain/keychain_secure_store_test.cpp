#include "platform/keychain_secure_store.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Only asks the bus who is there: activating a keyring daemon could prompt for a password.
bool secretServiceAnswers()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

// secret-tool (libsecret-tools) with `arguments`, `input` on its standard input; its output, or none when
// it failed.
std::optional<QString> secretTool(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"), arguments);
    tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

class Keychain : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!secretServiceAnswers())
            GTEST_SKIP() << "No Secret Service on the session bus";
        awaitTask(store.remove(key));
    }
    void TearDown() override
    {
        if (secretServiceAnswers())
            awaitTask(store.remove(key));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Not the application's own entry, which a developer's keyring may hold.
    const QString key = QStringLiteral("tests.keychain-probe");
    KeychainSecureStore store;
};

TEST_F(Keychain, WritesReadsReplacesAndRemovesAnEntry)
{
    EXPECT_EQ(awaitTask(store.read(key)), std::nullopt);

    const QString text = QStringLiteral(R"({"refreshToken":"r-1","uid":"ü-1","email":null,"providerIds":[]})");
    awaitTask(store.write(key, text));
    EXPECT_EQ(awaitTask(store.read(key)), text);

    awaitTask(store.write(key, QString()));
    EXPECT_EQ(awaitTask(store.read(key)), QString());

    awaitTask(store.remove(key));
    EXPECT_EQ(awaitTask(store.read(key)), std::nullopt);
    // Removing an entry that is not there succeeds.
    awaitTask(store.remove(key));
}

// Another program's item under the same attributes but its own schema, as an older build or a tool
// leaves it: a read returns it, so a write must not leave it beside the new one.
TEST_F(Keychain, AWriteReplacesAnEntryStoredUnderAnotherSchema)
{
    if (QStandardPaths::findExecutable(QStringLiteral("secret-tool")).isEmpty())
        GTEST_SKIP() << "No secret-tool (libsecret-tools)";
    const QStringList attributes = {QStringLiteral("user"), key, QStringLiteral("server"), QStringLiteral("Quillbay")};
    const auto items = [&] {
        const std::optional<QString> found =
            secretTool(QStringList{QStringLiteral("search"), QStringLiteral("--all")} + attributes);
        return found ? found->count(QStringLiteral("[/")) : -1;
    };
    ASSERT_TRUE(secretTool(QStringList{QStringLiteral("store"), QStringLiteral("--label=planted")} + attributes +
                               QStringList{QStringLiteral("type"), QStringLiteral("plaintext")},
                           "spent"));
    ASSERT_EQ(items(), 1);
    EXPECT_EQ(awaitTask(store.read(key)), QStringLiteral("spent"));

    for (const QString& value : {QStringLiteral("fresh"), QStringLiteral("fresher")}) {
        awaitTask(store.write(key, value));
        EXPECT_EQ(items(), 1);
        EXPECT_EQ(awaitTask(store.read(key)), value);
    }
}

// What waits for the store's writes to end (the application, before it ends its event loop) waits for
// one under way, and not when none is.
TEST_F(Keychain, SettledWaitsForTheWritesUnderWay)
{
    auto idle = KeychainSecureStore::settled();
    EXPECT_TRUE(idle.isReady());

    auto writing = store.write(key, QStringLiteral("value"));
    auto settled = KeychainSecureStore::settled();
    EXPECT_FALSE(settled.isReady());
    awaitTask(std::move(settled));
    EXPECT_TRUE(writing.isReady());
    awaitTask(std::move(writing));
    EXPECT_EQ(awaitTask(store.read(key)), QStringLiteral("value"));
}

} // namespace
} // namespace qb
