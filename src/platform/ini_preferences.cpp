#include "platform/ini_preferences.h"

#include "platform/preferences_error.h"

#include <QSettings>
#include <QStandardPaths>

namespace qb {

namespace {

QString describeStatus(QSettings::Status status)
{
    return status == QSettings::FormatError ? QStringLiteral("format error") : QStringLiteral("access error");
}

} // namespace

IniPreferences::IniPreferences(const QString& path) : _settings(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
    if (_settings->status() != QSettings::NoError)
        throw PreferencesError(QStringLiteral("Cannot read %1 (%2)").arg(path, describeStatus(_settings->status())));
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
