#pragma once

#include "core/utils/process_service.h"

#include <QHash>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace qb {

// Where each layer of settings comes from, by setting key ("apiOrigin", "identityApiKey", "webHost",
// "supportEmail", "identityEndpoint", "tokenEndpoint").
struct AppConfigSources {
    QHash<QString, QString> defaults = {};
    std::optional<QString> file = {}; // a JSON object of those keys to strings
    bool fileRequired = false;        // named on the command line, so it must exist
    QProcessEnvironment environment = {};
};

// The deployment's settings, read once by main before start-up: the build's defaults, overridden by the
// config file, overridden by QUILLBAY_* environment variables; an empty value overrides nothing.
// Origins must be https, or http for a loopback host. An origin nobody set is a ".invalid" placeholder,
// so a bare build starts and its requests fail clearly. Nothing here logs the identity key.
class AppConfig : public ProcessService<AppConfig> {
public:
    QUrl apiOrigin; // the REST base URL is this plus "/api"
    QString identityApiKey;
    QUrl webOrigin;       // the product web site ("webHost": an origin, or a bare host name for https)
    QString supportEmail; // empty when unset
    QUrl identityEndpoint;
    QUrl tokenEndpoint;

    // For main: "--config <file>" (or "--config=<file>"), else <AppConfigLocation>/config.json when it
    // exists. Throws AppConfigError naming the setting that cannot be used.
    static AppConfig load(const QStringList& arguments,
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    static AppConfig read(const AppConfigSources& sources);

    // The values this build was configured with.
    static QHash<QString, QString> buildDefaults();
    static std::optional<QString> configFileArgument(const QStringList& arguments);
    static QString defaultFilePath();

    // Every origin a placeholder: what a process that installed no config sees.
    static AppConfig& fallback();
};

} // namespace qb
