#include "platform/ini_preferences.h"

#include "core/utils/logging/log.h"
#include "platform/preferences_error.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace qb {

namespace {

QString describeStatus(QSettings::Status status)
{
    return status == QSettings::FormatError ? QStringLiteral("format error") : QStringLiteral("access error");
}

std::unique_ptr<QSettings> loadIni(const QString& path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // QSettings parses on the first read; a parse error would otherwise surface only at the next write.
    (void)settings->allKeys();
    return settings;
}

} // namespace

IniPreferences::IniPreferences(const QString& path, Clock& clock) : _settings(loadIni(path))
{
    if (_settings->status() == QSettings::FormatError)
        moveAside(path, clock);
    if (_settings->status() != QSettings::NoError)
        throw PreferencesError(QStringLiteral("Cannot read %1 (%2)").arg(path, describeStatus(_settings->status())));
}

void IniPreferences::moveAside(const QString& path, Clock& clock)
{
    const QString aside = path + QStringLiteral(".broken-") + QString::number(clock.now().micros / 1'000'000);
    _settings.reset();
    if (!QFile::rename(path, aside)) {
        _settings = loadIni(path); // still damaged: the constructor reports it
        return;
    }
    Log::warning(QStringLiteral("[IniPreferences] %1 could not be read and was moved to %2; starting with default "
                                "preferences")
                     .arg(path, aside));
    _settings = loadIni(path);
}

IniPreferences::~IniPreferences() = default;

QString IniPreferences::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

std::optional<QVariant> IniPreferences::read(const QString& key) const
{
    QVariant value = _settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

QCoro::Task<> IniPreferences::write(QString key, QVariant value)
{
    _settings->setValue(key, value);
    flush();
    co_return;
}

QCoro::Task<> IniPreferences::remove(QString key)
{
    _settings->remove(key);
    flush();
    co_return;
}

void IniPreferences::flush()
{
    _settings->sync();
    if (_settings->status() != QSettings::NoError) {
        throw PreferencesError(
            QStringLiteral("Cannot write %1 (%2)").arg(_settings->fileName(), describeStatus(_settings->status())));
    }
}

} // namespace qb
