/*
 * Assembles the deployment's settings from build defaults, a config file and the environment, and
 * throws AppConfigError at the first thing it cannot use. load() turns the command line into
 * sources; read() loads the file once, then finds each setting's row in kSettings, picks its value
 * from the layers and passes it to checkedOrigin or checkedText. A value travels as a Given,
 * together with its source, so that an error can say where it came from without quoting it.
 */
#include "core/app/config/app_config.h"

#include "core/app/config/app_config_error.h"
#include "core/app/config/build_values.h"
#include "core/app/config/origin_setting.h"
#include "json/json_decode.h"
#include "json/json_type.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace qb {

namespace {

// Refines the check within a function: host differs from origin by the flag given to parseOrigin,
// mail from text by the address test. read() picks the function itself, so a row's kind must suit
// the call made for its key.
enum class Kind { origin, host, text, mail };

struct Setting {
    const char* key;
    const char* variable;
    // Used only in error messages; the value itself arrives through buildDefaults().
    const char* buildVariable;
    Kind kind;
    const char* placeholder; // for an unset origin
};

// These keys are also the only ones a config file may hold. They are repeated in buildDefaults()
// and read(), so a new setting needs an entry in all three.
constexpr Setting kSettings[] = {
    {"apiOrigin", "QUILLBAY_API_ORIGIN", "QB_API_ORIGIN", Kind::origin, "https://api.invalid"},
    {"identityApiKey", "QUILLBAY_IDENTITY_API_KEY", "QB_IDENTITY_API_KEY", Kind::text, ""},
    {"webHost", "QUILLBAY_WEB_HOST", "QB_WEB_HOST", Kind::host, "https://web.invalid"},
    {"supportEmail", "QUILLBAY_SUPPORT_EMAIL", "QB_SUPPORT_EMAIL", Kind::mail, ""},
    {"identityEndpoint", "QUILLBAY_IDENTITY_ENDPOINT", "QB_IDENTITY_ENDPOINT", Kind::origin,
     "https://identity.invalid"},
    {"tokenEndpoint", "QUILLBAY_TOKEN_ENDPOINT", "QB_TOKEN_ENDPOINT", Kind::origin, "https://token.invalid"},
};

// A value and the words that say where it came from.
struct Given {
    QString value;
    QString source;
};

// The match is case-sensitive. The pointer is into the static table, so it stays valid; null means
// an unknown key.
const Setting* findSetting(const QString& key)
{
    for (const Setting& setting : kSettings) {
        if (key == QLatin1String(setting.key))
            return &setting;
    }
    return nullptr;
}

QHash<QString, QString> readFile(const QString& path, bool required)
{
    QFile file(path);
    // Only absence is forgiven, and only for an optional file: one that exists but cannot be
    // opened throws below either way.
    if (!file.exists() && !required)
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw AppConfigError(QStringLiteral("config file %1").arg(path), QStringLiteral("cannot be read"));
    const JsonValue json = Json::decodeOrDiscarded(file.readAll().toStdString());
    if (!json.is_object())
        throw AppConfigError(QStringLiteral("config file %1").arg(path),
                             QStringLiteral("must hold one JSON object of settings"));
    QHash<QString, QString> values;
    for (const auto& [name, value] : json.items()) {
        const QString key = QString::fromStdString(name);
        const QString where = QStringLiteral("%1 (config file %2)").arg(key, path);
        // A misspelt key, "apiorigin" for instance, stops start-up here instead of silently
        // leaving the setting at its default.
        if (!findSetting(key))
            throw AppConfigError(where, QStringLiteral("is not a setting"));
        if (!value.is_string())
            throw AppConfigError(where, QStringLiteral("must be a string"));
        values.insert(key, QString::fromStdString(value.get<std::string>()));
    }
    return values;
}

// "a@b" passes, as no dot is asked for in the host; "a@b,c@d" fails on the comma.
bool isMailAddress(const QString& value)
{
    // One plain address: nothing that could add recipients, headers or a body to the mailto link.
    static const QRegularExpression address(QStringLiteral(R"(^[^\s@?&#/:;,<>"\\]+@[^\s@?&#/:;,<>"\\]+$)"));
    return address.match(value).hasMatch();
}

QUrl checkedOrigin(const Setting& setting, const std::optional<Given>& given)
{
    // The placeholder skips parseOrigin, so an unset origin cannot throw.
    if (!given)
        return QUrl(QString::fromLatin1(setting.placeholder));
    if (auto origin = parseOrigin(given->value, setting.kind == Kind::host))
        return *origin;
    throw AppConfigError(QStringLiteral("%1 (%2)").arg(QLatin1String(setting.key), given->source),
                         QStringLiteral("must be an https origin (http is accepted only for a loopback host)"));
}

QString checkedText(const Setting& setting, const std::optional<Given>& given)
{
    // An empty value never gets as far as the mail test, since given() has already dropped it; an
    // unset address is therefore no error.
    if (!given)
        return {};
    if (setting.kind == Kind::mail && !isMailAddress(given->value))
        throw AppConfigError(QStringLiteral("%1 (%2)").arg(QLatin1String(setting.key), given->source),
                             QStringLiteral("must be one e-mail address"));
    return given->value;
}

} // namespace

AppConfig AppConfig::read(const AppConfigSources& sources)
{
    const QHash<QString, QString> fileValues =
        sources.file ? readFile(*sources.file, sources.fileRequired) : QHash<QString, QString>{};
    // The last layer that gives a value wins.
    auto given = [&](const Setting& setting) {
        const QString key = QString::fromLatin1(setting.key);
        const QString variable = QString::fromLatin1(setting.variable);
        std::optional<Given> found;
        if (const QString v = sources.defaults.value(key); !v.isEmpty())
            found = Given{v, QStringLiteral("build setting %1").arg(QLatin1String(setting.buildVariable))};
        // A value found here means a file was read, so sources.file is set and can be
        // dereferenced.
        if (const QString v = fileValues.value(key); !v.isEmpty())
            found = Given{v, QStringLiteral("config file %1").arg(*sources.file)};
        if (const QString v = sources.environment.value(variable); !v.isEmpty())
            found = Given{v, QStringLiteral("environment variable %1").arg(variable)};
        return found;
    };
    auto origin = [&](const char* key) {
        // The key must have a row in kSettings, as the null result of findSetting is not tested.
        const Setting& setting = *findSetting(QString::fromLatin1(key));
        return checkedOrigin(setting, given(setting));
    };
    auto text = [&](const char* key) {
        const Setting& setting = *findSetting(QString::fromLatin1(key));
        return checkedText(setting, given(setting));
    };

    // With several unusable values, the first in this order is the one reported.
    AppConfig config;
    config.apiOrigin = origin("apiOrigin");
    config.identityApiKey = text("identityApiKey");
    config.webOrigin = origin("webHost");
    config.supportEmail = text("supportEmail");
    config.identityEndpoint = origin("identityEndpoint");
    config.tokenEndpoint = origin("tokenEndpoint");
    return config;
}

AppConfig AppConfig::load(const QStringList& arguments, const QProcessEnvironment& environment)
{
    // A file named by the user must exist, while the default path may be missing.
    const std::optional<QString> named = configFileArgument(arguments);
    return read({.defaults = buildDefaults(),
                 .file = named ? named : std::optional(defaultFilePath()),
                 .fileRequired = named.has_value(),
                 .environment = environment});
}

QHash<QString, QString> AppConfig::buildDefaults()
{
    return {
        {QStringLiteral("apiOrigin"), QString::fromUtf8(BuildValues::apiOrigin)},
        {QStringLiteral("identityApiKey"), QString::fromUtf8(BuildValues::identityApiKey)},
        {QStringLiteral("webHost"), QString::fromUtf8(BuildValues::webHost)},
        {QStringLiteral("supportEmail"), QString::fromUtf8(BuildValues::supportEmail)},
        {QStringLiteral("identityEndpoint"), QString::fromUtf8(BuildValues::identityEndpoint)},
        {QStringLiteral("tokenEndpoint"), QString::fromUtf8(BuildValues::tokenEndpoint)},
    };
}

// The first occurrence wins: "--config a --config=b" gives "a". "--config=" gives a name that is
// set but empty, which read() then fails to open as a required file.
std::optional<QString> AppConfig::configFileArgument(const QStringList& arguments)
{
    const QString flag = QStringLiteral("--config");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(flag + QLatin1Char('=')))
            return arguments[i].mid(flag.size() + 1);
        if (arguments[i] != flag)
            continue;
        if (i + 1 == arguments.size())
            throw AppConfigError(flag, QStringLiteral("needs a file name"));
        return arguments[i + 1];
    }
    return std::nullopt;
}

QString AppConfig::defaultFilePath()
{
    // Qt builds this location from the organization and application names, so they must be set
    // before load() runs.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/config.json");
}

AppConfig& AppConfig::fallback()
{
    // All layers are empty here, even the build's defaults, so no check can fail. Callers share
    // this one object, and a change made through the reference stays.
    static AppConfig unconfigured = read({});
    return unconfigured;
}

} // namespace qb
