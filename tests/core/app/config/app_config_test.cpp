#include "core/app/config/app_config.h"
#include "core/app/config/app_config_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb {
namespace {

class AppConfigTest : public ::testing::Test {
protected:
    QString writeFile(const QByteArray& json)
    {
        const QString path = dir.filePath(QStringLiteral("config.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        return path;
    }

    static QProcessEnvironment environment(std::initializer_list<std::pair<const char*, const char*>> variables)
    {
        QProcessEnvironment env;
        for (const auto& [name, value] : variables)
            env.insert(QString::fromLatin1(name), QString::fromUtf8(value));
        return env;
    }

    // The error's text, or "" when the read succeeds.
    static QString failureOf(const AppConfigSources& sources)
    {
        try {
            AppConfig::read(sources);
        } catch (const AppConfigError& error) {
            return error.toString();
        }
        return {};
    }

    QTemporaryDir dir;
};

TEST_F(AppConfigTest, TheEnvironmentOverridesTheFileWhichOverridesTheBuild)
{
    const QString file = writeFile(R"({"apiOrigin": "https://file.example", "webHost": "https://web.file.example",
                                       "supportEmail": "", "identityApiKey": "file-key"})");
    const AppConfig config = AppConfig::read({
        .defaults = {{"apiOrigin", "https://build.example"},
                     {"webHost", "https://web.build.example"},
                     {"supportEmail", "help@build.example"},
                     {"identityEndpoint", "https://identity.build.example"},
                     {"identityApiKey", "build-key"}},
        .file = file,
        .environment = environment({{"QUILLBAY_API_ORIGIN", "https://env.example"},
                                    {"QUILLBAY_IDENTITY_API_KEY", ""},
                                    {"QUILLBAY_TOKEN_ENDPOINT", "https://token.env.example"}}),
    });
    EXPECT_EQ(config.apiOrigin, QUrl(QStringLiteral("https://env.example")));                   // environment
    EXPECT_EQ(config.webOrigin, QUrl(QStringLiteral("https://web.file.example")));              // file
    EXPECT_EQ(config.identityEndpoint, QUrl(QStringLiteral("https://identity.build.example"))); // build
    EXPECT_EQ(config.tokenEndpoint, QUrl(QStringLiteral("https://token.env.example")));         // environment
    EXPECT_EQ(config.supportEmail, QStringLiteral("help@build.example")); // an empty value overrides nothing
    EXPECT_EQ(config.identityApiKey, QStringLiteral("file-key"));
}

TEST_F(AppConfigTest, UnsetOriginsArePlaceholdersThatCannotResolve)
{
    const AppConfig config = AppConfig::read({});
    EXPECT_EQ(config.apiOrigin, QUrl(QStringLiteral("https://api.invalid")));
    EXPECT_EQ(config.webOrigin, QUrl(QStringLiteral("https://web.invalid")));
    EXPECT_EQ(config.identityEndpoint, QUrl(QStringLiteral("https://identity.invalid")));
    EXPECT_EQ(config.tokenEndpoint, QUrl(QStringLiteral("https://token.invalid")));
    EXPECT_EQ(config.identityApiKey, QString());
    EXPECT_EQ(config.supportEmail, QString());
    EXPECT_EQ(AppConfig::fallback().apiOrigin, config.apiOrigin);
}

TEST_F(AppConfigTest, OriginsAreHttpsOrLoopbackHttp)
{
    const struct {
        const char* value;
        const char* origin; // nullptr: refused
    } cases[] = {
        {"https://api.quillbay.example", "https://api.quillbay.example"},
        {"https://api.quillbay.example/", "https://api.quillbay.example"},
        {"https://api.quillbay.example:8443", "https://api.quillbay.example:8443"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.45.0.9", "http://127.45.0.9"},
        {"http://localhost:3000", "http://localhost:3000"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"http://api.quillbay.example", nullptr},
        {"http://10.0.0.1", nullptr},
        {"http://128.0.0.1", nullptr},
        {"http://localhost.quillbay.example", nullptr},
        {"ftp://api.quillbay.example", nullptr},
        {"https://user:secret@api.quillbay.example", nullptr},
        {"https://api.quillbay.example/api", nullptr},
        {"https://api.quillbay.example?x=1", nullptr},
        {"https://api.quillbay.example#top", nullptr},
        {"api.quillbay.example", nullptr},
        {"https://", nullptr},
    };
    for (const auto& c : cases) {
        const AppConfigSources sources{.environment = environment({{"QUILLBAY_API_ORIGIN", c.value}})};
        if (c.origin) {
            EXPECT_EQ(AppConfig::read(sources).apiOrigin, QUrl(QString::fromLatin1(c.origin))) << c.value;
        } else {
            EXPECT_EQ(failureOf(sources),
                      QStringLiteral("AppConfigError: apiOrigin (environment variable QUILLBAY_API_ORIGIN) must be an "
                                     "https origin (http is accepted only for a loopback host)"))
                << c.value;
        }
    }
}

TEST_F(AppConfigTest, TheWebHostMayBeABareHostName)
{
    const auto read = [](const char* value) { return AppConfig::read({.defaults = {{"webHost", value}}}).webOrigin; };
    EXPECT_EQ(read("quillbay.example"), QUrl(QStringLiteral("https://quillbay.example")));
    EXPECT_EQ(read("http://localhost:5173"), QUrl(QStringLiteral("http://localhost:5173")));
    EXPECT_EQ(failureOf({.defaults = {{"webHost", "http://quillbay.example"}}}),
              QStringLiteral("AppConfigError: webHost (build setting QB_WEB_HOST) must be an https origin (http is "
                             "accepted only for a loopback host)"));
}

TEST_F(AppConfigTest, TheSupportAddressIsOnePlainAddress)
{
    EXPECT_EQ(AppConfig::read({.defaults = {{"supportEmail", "help@quillbay.example"}}}).supportEmail,
              QStringLiteral("help@quillbay.example"));
    for (const char* bad : {"help", "help@quillbay.example?body=hi", "a@b.example,c@d.example", "help @x.example",
                            "help@x.example&cc=y@z.example", "mailto:help@x.example"}) {
        EXPECT_EQ(failureOf({.environment = environment({{"QUILLBAY_SUPPORT_EMAIL", bad}})}),
                  QStringLiteral("AppConfigError: supportEmail (environment variable QUILLBAY_SUPPORT_EMAIL) must be "
                                 "one e-mail address"))
            << bad;
    }
}

TEST_F(AppConfigTest, AConfigFileMustHoldKnownStringSettings)
{
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"({"apiOrgin": "https://x.example"})", "apiOrgin (config file %1) is not a setting"},
        {R"({"apiOrigin": 5})", "apiOrigin (config file %1) must be a string"},
        {R"(["https://x.example"])", "config file %1 must hold one JSON object of settings"},
        {R"({"apiOrigin": )", "config file %1 must hold one JSON object of settings"},
        {R"({"tokenEndpoint": "http://token.example"})",
         "tokenEndpoint (config file %1) must be an https origin (http is accepted only for a loopback host)"},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(c.json);
        EXPECT_EQ(failureOf({.file = path}),
                  QStringLiteral("AppConfigError: ") + QString::fromLatin1(c.problem).arg(path))
            << c.json;
    }
}

TEST_F(AppConfigTest, OnlyAFileNamedOnTheCommandLineMustExist)
{
    const QString missing = dir.filePath(QStringLiteral("missing.json"));
    EXPECT_EQ(AppConfig::read({.file = missing}).apiOrigin, QUrl(QStringLiteral("https://api.invalid")));
    EXPECT_EQ(failureOf({.file = missing, .fileRequired = true}),
              QStringLiteral("AppConfigError: config file %1 cannot be read").arg(missing));
}

TEST_F(AppConfigTest, LoadTakesTheFileFromTheCommandLine)
{
    const QString path = writeFile(R"({"apiOrigin": "https://file.example"})");
    EXPECT_EQ(AppConfig::configFileArgument({"quillbay", "quillbay://i/abc"}), std::nullopt);
    EXPECT_EQ(AppConfig::configFileArgument({"quillbay", "--config", path, "quillbay://i/abc"}), path);
    EXPECT_EQ(AppConfig::configFileArgument({"quillbay", "--config=" + path}), path);
    EXPECT_THROW(AppConfig::configFileArgument({"quillbay", "--config"}), AppConfigError);

    const AppConfig config = AppConfig::load({"quillbay", "--config", path}, environment({}));
    EXPECT_EQ(config.apiOrigin, QUrl(QStringLiteral("https://file.example")));
    EXPECT_THROW(AppConfig::load({"quillbay", "--config", dir.filePath(QStringLiteral("nope.json"))}, environment({})),
                 AppConfigError);
}

TEST_F(AppConfigTest, ErrorsNeverRepeatTheValue)
{
    const QString text =
        failureOf({.environment = environment({{"QUILLBAY_API_ORIGIN", "http://secret-key@evil.example"}})});
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QStringLiteral("secret-key")));
    EXPECT_FALSE(text.contains(QStringLiteral("evil.example")));
}

} // namespace
} // namespace qb
