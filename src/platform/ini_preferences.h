#pragma once

#include "platform/preferences_store.h"

#include <memory>

class QSettings;

namespace qb {

// Preferences in an INI file, read once when made; every write is flushed to the file before its
// Task completes.
class IniPreferences final : public PreferencesStore {
public:
    // Throws PreferencesError when an existing file cannot be read.
    explicit IniPreferences(const QString& path = defaultPath());
    ~IniPreferences() override;

    // "<AppConfigLocation>/preferences.ini"
    static QString defaultPath();

    [[nodiscard]] QCoro::Task<> remove(QString key) override;

protected:
    std::optional<QVariant> read(const QString& key) const override;
    [[nodiscard]] QCoro::Task<> write(QString key, QVariant value) override;

private:
    void flush();

    std::unique_ptr<QSettings> _settings;
};

} // namespace qb
