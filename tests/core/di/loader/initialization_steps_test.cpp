/*
 * Runs the real table of start-up steps against the fixture's preferences, secure storage, clock
 * and log, then inspects the container that comes out. Each test prepares those inputs first,
 * because the steps read them during the start. Results are checked through the container's
 * services, the captured log lines, the stored preferences and the database file on disk. The
 * cases cover production and mock environments, clearing and rescuing the cache database, its
 * release with the container, and where incoming links come from.
 */
#include "core/app/config/debug_access.h"
#include "core/app/config/pill_lift_controller.h"
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/links/link_intake.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/app/updates/updates_state_controller.h"
#include "core/app/window/window_chrome_controller.h"
#include "core/data/models/auth_check_response.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "features/auth/data/desktop_auth_gateway.h"
#include "features/auth/data/mock/mock_auth_gateway.h"
#include "http_middleware/token_storage.h"
#include "platform/incoming_links.h"
#include "startup_fixture.h"
#include "support/http/test_http_server.h"

#include <QFile>
#include <QFileInfo>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The preference that records which wire schema the stored responses were written for; the tests
// expect 5 after a start.
const QString kSchemaVersion = QStringLiteral("cache.schema_version");

// The full log of a successful start, in step order, closed by the line for the whole. Every time
// is 0ms, which holds only while nothing moves the clock during the start. A test of a start that
// fails early takes a prefix of this list.
QStringList stepLines()
{
    return {QStringLiteral("(1/13) Delivery initialized in 0ms"),
            QStringLiteral("(2/13) Database initialized in 0ms"),
            QStringLiteral("(3/13) Theme initialized in 0ms"),
            QStringLiteral("(4/13) Locale initialized in 0ms"),
            QStringLiteral("(5/13) Track lens initialized in 0ms"),
            QStringLiteral("(6/13) Pill lift initialized in 0ms"),
            QStringLiteral("(7/13) Window chrome initialized in 0ms"),
            QStringLiteral("(8/13) Debug access initialized in 0ms"),
            QStringLiteral("(9/13) Incoming links initialized in 0ms"),
            QStringLiteral("(10/13) Environment initialized in 0ms"),
            QStringLiteral("(11/13) Firebase initialized in 0ms"),
            QStringLiteral("(12/13) Stores initialized in 0ms"),
            QStringLiteral("(13/13) Preload user initialized in 0ms"),
            QStringLiteral("initialized in 0ms")};
}

// Keeps the lines that report progress and drops what the steps themselves log at info level, such
// as "Environment: production". The second condition catches the closing line, which has no step
// name before "initialized in".
QStringList numberedLines(const LogCapture& log)
{
    QStringList lines;
    for (const QString& line : log.lines(LogLevel::info)) {
        if (line.contains(QLatin1String(" initialized in ")) || line.startsWith(QLatin1String("initialized in ")))
            lines.append(line);
    }
    return lines;
}

// Yields a single link and then ends. The function itself is handed over as the source, so a fresh
// stream is made when the step calls it.
QCoro::AsyncGenerator<QUrl> oneInviteLink()
{
    co_yield QUrl(QStringLiteral("quillbay://invite/AbC-123"));
}

TEST_F(StartupTest, ACleanStartIsProductionWithTheStoredSessionAndDefaultSettings)
{
    TestHttpServer api;
    // Only the scheme, host and port of the test server are kept, since the API adds its own path,
    // "/api/auth/v1/register" below.
    config.apiOrigin = api.url(QString()).adjusted(QUrl::RemovePath);
    // A stored session in the form the production gateway restores. Its refresh token contains
    // "secret", the word the last loop of this test searches the log for.
    secure.entries.insert(
        QStringLiteral("auth.session"),
        R"({"refreshToken":"refresh-secret","uid":"uid-ann","email":"ann@example.com","providerIds":["password"]})");
    StartupSources withLinks = sources();
    withLinks.incomingLinks = oneInviteLink;

    const auto dependencies = start(initializationSteps(withLinks));
    EXPECT_EQ(numberedLines(log), stepLines());
    EXPECT_TRUE(log.contains(QStringLiteral("Environment: production")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Firebase skipped: no native SDK on windows, auth goes through Identity Toolkit")));
    // The scenario line belongs to the mock environment alone; production also leaves the scenario
    // field set to null.
    EXPECT_FALSE(log.lines().join('\n').contains(QStringLiteral("Scenario:")));
    EXPECT_TRUE(log.contains(QStringLiteral("[DesktopAuthGateway] Session restored for uid-ann")));
    EXPECT_TRUE(log.contains(QStringLiteral("Network cache cleared: wire schema bumped to 5")));
    // Nothing was stored to clear: the start made no file, whose first commit would have waited for the disk.
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
    EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty()) << log.lines(LogLevel::warning).join('\n').toStdString();
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty()) << log.lines(LogLevel::error).join('\n').toStdString();

    EXPECT_EQ(dependencies->environment(), AppEnvironment::production);
    EXPECT_EQ(dependencies->scenario(), nullptr);
    EXPECT_NE(dynamic_cast<DesktopAuthGateway*>(dependencies->authGateway().get()), nullptr);
    EXPECT_TRUE(dependencies->authGateway()->hasSession());
    EXPECT_EQ(dependencies->appVersion(), QStringLiteral("1.4.0 (12)"));
    EXPECT_EQ(preferences->getInt(kSchemaVersion), 5);
    EXPECT_EQ(dependencies->themeController()->state().themeMode, ThemeMode::dark);
    EXPECT_EQ(dependencies->themeController()->state().density, AppDensity::compact);
    EXPECT_EQ(dependencies->localeController()->state().appLocale, AppLocale::system);
    EXPECT_FALSE(dependencies->debugAccess()->value());
    EXPECT_EQ(dependencies->pillLiftController()->value(), PillLiftMode::byPlace);
    EXPECT_EQ(dependencies->updatesController()->state(), UpdatesState{});
    // Half the compact tap zone (40) plus 8.
    EXPECT_EQ(dependencies->windowChrome->lastLine(), 28.0);
    EXPECT_EQ(dependencies->links()->pending().value(), InviteLink{QStringLiteral("AbC-123")});

    // Requests go to the configured origin with the application's user agent.
    dependencies->tokenStorage()->setAccessToken(QStringLiteral("access-secret"));
    // The call has to end in some exception, whose type does not matter; the point is the request
    // that the server recorded, checked next.
    EXPECT_ANY_THROW(awaitTask(dependencies->api()->authRegister()));
    ASSERT_EQ(api.received().size(), 1);
    EXPECT_EQ(api.received()[0].path, QStringLiteral("/api/auth/v1/register"));
    EXPECT_EQ(api.received()[0].header("User-Agent"), QByteArray("quillbay/1.4.0/windows"));

    // Covers both the stored "refresh-secret" and the "access-secret" set above, so it must come
    // after the request that used the access token.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << line.toStdString();
}

TEST_F(StartupTest, TheMockEnvironmentSignsInLocallyAndAnswersInProcess)
{
    // Replaces the fixture's preferences before the start, because the environment, the scenario
    // and the mock session are all read from them.
    preferences =
        std::make_shared<MemoryPreferences>(QVariantMap{{QStringLiteral("app.environment"), "mock"},
                                                        {QStringLiteral("app.scenario"), "quiet"},
                                                        {QStringLiteral("mock.session"), true},
                                                        {QStringLiteral("app_density"), "comfortable"},
                                                        {QStringLiteral("token_storage_access_token"), "old"}});
    const auto dependencies = start();
    // The same thirteen lines as in production: a step that skips its work, like Firebase here, or
    // only warns, like the incoming links, still counts as initialized.
    EXPECT_EQ(numberedLines(log), stepLines());
    const QStringList info = log.lines(LogLevel::info);
    const qsizetype environmentLine = info.indexOf(QStringLiteral("Environment: mock"));
    // Stops the test when the line is missing: indexOf would give -1, and the next check would
    // then look at the first line of the log.
    ASSERT_GE(environmentLine, 0);
    EXPECT_EQ(info.value(environmentLine + 1), QStringLiteral("Scenario: quiet"));
    EXPECT_TRUE(log.contains(QStringLiteral("Firebase skipped: mock environment signs in locally")));
    // A platform without a link stream costs one warning and the start goes on; any other fault of
    // the stream ends it, as a later test shows.
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList{QStringLiteral("Incoming links unavailable on this platform: IncomingLinksUnavailable: no "
                                         "incoming-link stream in this process")});

    EXPECT_EQ(dependencies->environment(), AppEnvironment::mock);
    ASSERT_NE(dependencies->scenario(), nullptr);
    EXPECT_EQ(dependencies->scenario()->value(), MockScenario::quiet);
    EXPECT_NE(dynamic_cast<MockAuthGateway*>(dependencies->authGateway().get()), nullptr);
    EXPECT_TRUE(dependencies->authGateway()->hasSession());
    // By the rule of half the tap zone plus 8, a last line of 32 means a zone of 48 for the
    // comfortable density, against 40 for the compact one.
    EXPECT_EQ(dependencies->windowChrome->lastLine(), 32.0);
    // The token under this old key must be removed from the preferences during the start.
    EXPECT_FALSE(preferences->contains(QStringLiteral("token_storage_access_token")));
    EXPECT_EQ(dependencies->links()->pending().value(), std::nullopt);

    // The whole chain ends at the mock back end: the session's token, the answer after its delay.
    auto introspecting = dependencies->api()->authIntrospect();
    // The request is already under way when the clock moves, so its delay can run out; awaiting it
    // first would wait on a clock that nobody advances.
    time.advance(1s);
    const IntrospectResponse introspected = awaitTask(std::move(introspecting));
    EXPECT_FALSE(introspected.uid.isEmpty());
    EXPECT_EQ(dependencies->tokenStorage()->accessToken(), MockAuthGateway::kIdToken);
}

TEST_F(StartupTest, TheResponseStoreIsClearedUnlessItHoldsTheCurrentWireSchema)
{
    // The check is for equality, not for age: 4 and 6 both clear the store. A missing value clears
    // it too, while the text "5" is read as the number 5 and keeps it.
    const struct {
        QVariant stored;
        bool cleared;
    } cases[] = {{{}, true}, {4, true}, {6, true}, {QStringLiteral("5"), false}, {5, false}};
    const QString key = QStringLiteral("GET:https://mock.invalid/api/platforms/v1");
    for (const auto& c : cases) {
        // An invalid QVariant stands for a key that was never written, so it gets a readable name
        // here and is not inserted below.
        const std::string name = c.stored.isValid() ? c.stored.toString().toStdString() : "absent";
        QVariantMap values{{QStringLiteral("app.environment"), "mock"}};
        if (c.stored.isValid())
            values.insert(kSchemaVersion, c.stored);
        preferences = std::make_shared<MemoryPreferences>(values);
        {
            // The inner block closes this database before the start opens the same file. All cases
            // share that file, so each writes its entry anew after an earlier case may have
            // cleared it.
            NetworkCache stored(std::make_shared<CacheDatabase>(databasePath()));
            CachedResponse response;
            response.statusCode = 200;
            response.body = "[]";
            awaitTask(stored.set(key, response, stored.generation()));
        }
        // Without this, the message from an earlier case would still be found in the cases that
        // must not clear the store.
        log.clear();

        const auto dependencies = start();
        const bool kept = awaitTask(dependencies->networkCache()->get(key)).has_value();
        EXPECT_EQ(kept, !c.cleared) << name;
        EXPECT_EQ(log.contains(QStringLiteral("Network cache cleared: wire schema bumped to 5")), c.cleared) << name;
        // The stored version ends as the integer 5 in every case, whether or not anything was
        // cleared.
        EXPECT_EQ(preferences->getInt(kSchemaVersion), 5) << name;
    }
}

// The state after a wire-schema bump over a file with damaged pages: the reset meets the damage.
TEST_F(StartupTest, ADamagedResponseStoreIsSetAsideAndTheDraftsThatReadAreKept)
{
    {
        // Both objects go at the end of the block, so the file is closed before its bytes are
        // overwritten.
        auto database = std::make_shared<CacheDatabase>(databasePath());
        SqliteDraftStore drafts(database);
        awaitTask(drafts.save(QStringLiteral("reply:c1"), JsonValue{{"note", "kept"}}));
    }
    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The first 4096 bytes stay whole, and with them the SQLite header, so the file still looks
    // like a database. The damage covers bytes 4096 to 12287 and is met only when those pages are
    // read.
    file.seek(4096);
    file.write(QByteArray(8192, '\x5a')); // the response table's pages
    file.close();
    log.clear();

    const auto dependencies = start();

    // The suffix is the fixture clock in whole seconds, so the name can be predicted: 1,500,000 µs
    // would give ".broken-1".
    EXPECT_TRUE(
        QFile::exists(databasePath() + QStringLiteral(".broken-") + QString::number(time.now().micros / 1'000'000)));
    // The draft is read through the new container, so it must have reached the new database and
    // not merely survive in the file set aside.
    EXPECT_EQ(awaitTask(dependencies->draftStore()->load(QStringLiteral("reply:c1"))), (JsonValue{{"note", "kept"}}));
    EXPECT_TRUE(log.contains(QStringLiteral("[CacheDatabase] Carried over 1 of 1 drafts from the damaged database")));
}

// Nothing but the container keeps the cache database, so releasing it (the window does, before the
// application object goes) ends the database's worker thread.
TEST_F(StartupTest, TheContainerOwnsTheCacheDatabase)
{
    auto dependencies = start();
    // Held weakly, so that the test does not itself keep the database alive and hide a second
    // owner. The lock() below lasts for one statement only.
    const std::weak_ptr<CacheDatabase> database = dependencies->cacheDatabase();
    ASSERT_FALSE(database.expired());
    EXPECT_EQ(database.lock()->path(), databasePath());
    // Its worker ran the cache reset, which made no file: a first start writes nothing before it must.
    EXPECT_FALSE(QFileInfo::exists(databasePath()));

    dependencies.reset();
    settle(time);
    EXPECT_TRUE(database.expired());
}

TEST_F(StartupTest, AFaultOfTheLinkStreamEndsStartUp)
{
    StartupSources broken = sources();
    // The lambda contains no co_yield, so it is no coroutine: it throws as soon as the step calls
    // it, before there is a stream to read from.
    broken.incomingLinks = []() -> QCoro::AsyncGenerator<QUrl> { throw std::logic_error("link stream wiring"); };
    EXPECT_THROW(start(initializationSteps(broken)), std::logic_error);
    // Eight lines and no more: the ninth step, the incoming links, failed, so neither its own line
    // nor the closing one is logged.
    EXPECT_EQ(numberedLines(log), stepLines().mid(0, 8));
}

// By default the step reads the process's installed IncomingLinks: a link this launch was given is
// pending once start-up is through, and nothing warns.
TEST_F(StartupTest, TheInstalledIncomingLinksFeedTheIntake)
{
    IncomingLinks links(dir.filePath(QStringLiteral("links")), {QUrl(QStringLiteral("quillbay://invite/AbC-123"))});
    // Must be in place before start(), which looks up the installed service. It is declared after
    // the links object and therefore goes first, so the override never outlasts what it refers to.
    ServiceOverride<IncomingLinks> installedLinks(links);
    const auto dependencies = start();
    EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty()) << log.lines(LogLevel::warning).join('\n').toStdString();
    EXPECT_EQ(dependencies->links()->pending().value(), InviteLink{QStringLiteral("AbC-123")});
}

} // namespace
} // namespace qb
