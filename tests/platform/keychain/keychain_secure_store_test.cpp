#include "platform/keychain_secure_store.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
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

} // namespace
} // namespace qb
