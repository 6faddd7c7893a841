/*
 * Tests how a desktop session is kept as one JSON text in a secure store, and what happens when
 * the text or the store is bad. Most tests run the session store over an in-memory one, whose
 * entries they fill and inspect directly, and read the captured warnings. Two failures are kept
 * apart: unreadable text is dropped, while a store that cannot be reached leaves its entry alone.
 * The last test uses the real keychain store with the session bus hidden by changed environment
 * variables.
 */
#include "features/auth/data/secure_session_store.h"
#include "platform/keychain_secure_store.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/platform/memory_secure_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace qb {

// Test output shows a session by its text form, so no token reaches a log either.
void PrintTo(const DesktopSession& session, std::ostream* out)
{
    *out << session.toString().toStdString();
}

namespace {

// Spelled out here so that a changed key fails the tests: sessions saved under the old key would
// no longer be found.
const QString entry = QStringLiteral("auth.session");
const QString unreadable = QStringLiteral("[SecureSessionStore] Stored session is unreadable, dropping it: ");

// The word SECRET marks the token here and in the damaged texts below, so one search shows whether
// a warning quotes it.
const DesktopSession linked{.refreshToken = "SECRET-refresh",
                            .uid = "uid-1",
                            .email = "ann@example.com",
                            .providerIds = {"google.com", "apple.com"}};

class SessionStoreTest : public ::testing::Test {
protected:
    LogCapture log;
    // Must stay above sessions, which is initialised from it. Members are built in this order and
    // destroyed in reverse, so the store outlives its user.
    MemorySecureStore secure;
    SecureSessionStore sessions{secure};
};

TEST_F(SessionStoreTest, WritesTheExactJsonUnderItsOneEntryAndReadsItBack)
{
    awaitTask(sessions.write(linked));
    // Comparing the raw text fixes the key order and the missing spaces too, and comparing the
    // whole hash shows that nothing else is stored.
    EXPECT_EQ(secure.entries, (QHash<QString, QString>{
                                  {entry, R"({"refreshToken":"SECRET-refresh","uid":"uid-1",)"
                                          R"("email":"ann@example.com","providerIds":["google.com","apple.com"]})"}}));
    EXPECT_EQ(awaitTask(sessions.read()), linked);

    // No e-mail is written as null and reads back as none; the entry is replaced.
    const DesktopSession bare{.refreshToken = "r-2", .uid = "uid-2"};
    awaitTask(sessions.write(bare));
    EXPECT_EQ(secure.entries.value(entry), R"({"refreshToken":"r-2","uid":"uid-2","email":null,"providerIds":[]})");
    EXPECT_EQ(awaitTask(sessions.read()), bare);

    awaitTask(sessions.clear());
    EXPECT_TRUE(secure.entries.isEmpty());
    // With the entry gone there is simply no session: a normal state, which logs no warning.
    EXPECT_EQ(awaitTask(sessions.read()), std::nullopt);
    EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty());
}

TEST_F(SessionStoreTest, AnEmptyEntryIsNoSessionAndStays)
{
    secure.entries.insert(entry, QString());
    EXPECT_EQ(awaitTask(sessions.read()), std::nullopt);
    // Unlike the damaged texts of the next test, this entry is neither removed nor warned about.
    EXPECT_TRUE(secure.entries.contains(entry));
    EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty());
}

TEST_F(SessionStoreTest, AnUnreadableEntryIsDroppedWithOneWarningThatQuotesNoneOfIt)
{
    // The stored text, and the reader's message for it (none: the parser's own).
    const QList<std::pair<QString, QString>> cases{
        {"{", {}},
        {R"({"refreshToken":"SECRET-r)", {}},
        {"SECRET-refresh", {}},
        {"[]", R"(Invalid type of key "refreshToken" — Null, expected String)"},
        {"null", R"(Invalid type of key "refreshToken" — Null, expected String)"},
        {R"({"uid":"u","email":null,"providerIds":[]})",
         R"(Invalid type of key "refreshToken" — Null, expected String)"},
        {R"({"refreshToken":"SECRET-r","email":null,"providerIds":[]})",
         R"(Invalid type of key "uid" — Null, expected String)"},
        {R"({"refreshToken":"SECRET-r","uid":"u","email":7,"providerIds":[]})",
         R"(Invalid type of key "email" — int, expected String)"},
        {R"({"refreshToken":"SECRET-r","uid":"u","email":null})",
         R"(Invalid type of key "providerIds" — Null, expected List<Object?>)"},
        {R"({"refreshToken":"SECRET-r","uid":"u","email":null,"providerIds":["google.com",1]})",
         R"(Invalid element at "providerIds[1]" — int, expected String)"},
    };
    // Rows without a message are texts the JSON parser rejects; the others parse but have the
    // wrong shape. A missing key is reported as Null, and "[]" and "null" fail at refreshToken
    // just as an object without that key does.
    for (const auto& [text, message] : cases) {
        log.clear();
        secure.entries.insert(entry, text);
        EXPECT_EQ(awaitTask(sessions.read()), std::nullopt) << text.toStdString();
        EXPECT_FALSE(secure.entries.contains(entry)) << text.toStdString();
        const QStringList warnings = log.lines(LogLevel::warning);
        // Asserted, not just expected, because first() below needs a non-empty list.
        ASSERT_EQ(warnings.size(), 1) << text.toStdString();
        if (message.isEmpty()) {
            // The rest of the wording belongs to the JSON library, so just the start of its
            // exception tag is compared.
            EXPECT_TRUE(warnings.first().startsWith(unreadable + "[json.exception.parse_error"))
                << warnings.first().toStdString();
        } else {
            EXPECT_EQ(warnings.first(), unreadable + message);
        }
        // The parser's own message can include the text it last read, which for a cut-off string
        // would be part of the token.
        EXPECT_FALSE(warnings.first().contains("SECRET")) << warnings.first().toStdString();
    }
}

TEST_F(SessionStoreTest, AFailingSecureStoreIsLoggedAndAbsorbed)
{
    // The text is unreadable on purpose. If the failed read were taken for bad content, the entry
    // would be dropped, and the last check would no longer find "{".
    secure.entries.insert(entry, "{");
    secure.failWith("The name org.freedesktop.secrets was not provided");

    EXPECT_EQ(awaitTask(sessions.read()), std::nullopt);
    awaitTask(sessions.write(linked));
    awaitTask(sessions.clear());

    // Each of the three calls ends normally and leaves one warning, in call order, that names its
    // own consequence.
    EXPECT_EQ(log.lines(LogLevel::warning),
              (QStringList{"[SecureSessionStore] Secure storage unavailable, no session restored: "
                           "The name org.freedesktop.secrets was not provided",
                           "[SecureSessionStore] Secure storage unavailable, the session will not survive a restart: "
                           "The name org.freedesktop.secrets was not provided",
                           "[SecureSessionStore] Secure storage unavailable while signing out: "
                           "The name org.freedesktop.secrets was not provided"}));
    // Unavailable is not unreadable: the entry is left as it was.
    EXPECT_EQ(secure.entries.value(entry), "{");
}

TEST(DesktopSessionText, NamesTheUserAndProvidersButNoSecret)
{
    EXPECT_EQ(linked.toString(), "DesktopSession(uid: uid-1, providerIds: [google.com, apple.com])");
    EXPECT_EQ(DesktopSession{.uid = "u"}.toString(), "DesktopSession(uid: u, providerIds: [])");
}

// Sets or unsets environment variables for its lifetime.
class ScopedEnvironment {
public:
    void set(const char* name, const std::optional<QByteArray>& value)
    {
        // The old value is saved before the change. An unset variable is kept as nullopt, so that
        // it is later unset again and not left set to an empty text.
        _saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : _saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

private:
    // The names are kept as bare pointers, so they must outlive this object, as string literals
    // do.
    QList<std::pair<const char*, std::optional<QByteArray>>> _saved;
};

TEST(SessionStoreWithoutSessionBus, GivesNoSessionWithAWarning)
{
    // No bus address, no per-user bus socket, no X display to start a bus from.
    QTemporaryDir runtime;
    // Locals are destroyed in reverse order: the stores go first, then the variables are restored,
    // and the temporary directory is removed last, when XDG_RUNTIME_DIR no longer points to it.
    ScopedEnvironment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    environment.set("DISPLAY", std::nullopt);
    environment.set("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    LogCapture log;
    KeychainSecureStore keychain;
    SecureSessionStore sessions(keychain);

    EXPECT_EQ(awaitTask(sessions.read()), std::nullopt);
    awaitTask(sessions.write(linked));

    const QStringList warnings = log.lines(LogLevel::warning);
    // Other parts may warn about the missing bus as well, so just the session store's lines are
    // counted: one for the read, one for the write.
    ASSERT_EQ(warnings.filter("[SecureSessionStore]").size(), 2) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.filter("[SecureSessionStore]")[0].startsWith(
        "[SecureSessionStore] Secure storage unavailable, no session restored: "));
    EXPECT_TRUE(warnings.filter("[SecureSessionStore]")[1].startsWith(
        "[SecureSessionStore] Secure storage unavailable, the session will not survive a restart: "));
    // Objects released with deleteLater wait for an event loop. Sending those events by hand
    // deletes them before the test ends, while the changed environment is still in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace qb
