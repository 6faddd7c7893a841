/*
 * Keeps preferences in a QSettings object that answers reads from memory and syncs to an INI file
 * on each write or removal. Construction first clears the places of the file and its lock file,
 * then loads; a file that fails to parse is moved aside and the load is tried once more. Writing
 * and removing both change the values in memory and then go through flush(), which repeats the
 * clearing before it syncs. Failures surface as PreferencesError.
 */
#include "platform/ini_preferences.h"

#include "core/utils/files/own_file.h"
#include "core/utils/logging/log.h"
#include "platform/preferences_error.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace qb {

namespace {

// Called only for a status other than NoError, so whatever is not a format error is an access
// error.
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

IniPreferences::IniPreferences(const QString& path, Clock& clock) : _clock(clock)
{
    clearNonFiles(path);
    _settings = loadIni(path);
    // Only a format error earns a second load; an access error leaves the file where it is and
    // goes straight to the throw below.
    if (_settings->status() == QSettings::FormatError) {
        _settings.reset();
        moveAside(path); // when it stays, the reload below reports it
        _settings = loadIni(path);
    }
    if (_settings->status() != QSettings::NoError)
        throw PreferencesError(QStringLiteral("Cannot read %1 (%2)").arg(path, describeStatus(_settings->status())));
}

void IniPreferences::clearNonFiles(const QString& path) const
{
    if (!isOwnFileOrAbsent(path) && !moveAside(path))
        throw PreferencesError(QStringLiteral("Cannot use %1 (not a file)").arg(path));
    // A lock file is only ever left behind; one that is no file of its own (a link, even to a file) would
    // hold every write.
    const QString lock = path + QStringLiteral(".lock");
    if (isOwnCompanionOrAbsent(lock))
        return;
    const QString aside = brokenName(lock, _clock.now());
    if (!moveEntry(lock, aside))
        throw PreferencesError(QStringLiteral("Cannot use %1 (%2 is not a file)").arg(path, lock));
    Log::warning(QStringLiteral("[IniPreferences] %1 was not a file and was moved to %2").arg(lock, aside));
}

bool IniPreferences::moveAside(const QString& path) const
{
    const QString aside = brokenName(path, _clock.now());
    if (!moveEntry(path, aside))
        return false;
    Log::warning(QStringLiteral("[IniPreferences] %1 could not be read and was moved to %2; starting with default "
                                "preferences")
                     .arg(path, aside));
    return true;
}

IniPreferences::~IniPreferences() = default;

QString IniPreferences::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

std::optional<QVariant> IniPreferences::read(const QString& key) const
{
    // QSettings gives an invalid QVariant for a key it does not hold.
    QVariant value = _settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

QCoro::Task<> IniPreferences::write(QString key, QVariant value)
{
    // The value is in memory before the flush, so when the flush throws, later reads still return
    // it.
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
    clearNonFiles(_settings->fileName());
    _settings->sync();
    if (_settings->status() != QSettings::NoError) {
        throw PreferencesError(
            QStringLiteral("Cannot write %1 (%2)").arg(_settings->fileName(), describeStatus(_settings->status())));
    }
}

} // namespace qb
