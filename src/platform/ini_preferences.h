#pragma once

#include "core/utils/async/clock.h"
#include "platform/preferences_store.h"

#include <memory>

class QSettings;

namespace qb {

// Preferences in an INI file, read once when made; every write is flushed to the file before its
// Task completes. QSettings opens the file and its lock file ("<path>.lock") by name, and would wait for
// good on a FIFO there: anything in their place that is not a file (in the lock file's, a link to one too)
// is moved aside first, at the start and before each write.
class IniPreferences final : public PreferencesStore {
public:
    // A file that does not parse, or anything there that is not a file (a FIFO, a folder, a link to
    // nowhere), is moved aside as "<path>.broken-<seconds>" and the store starts empty, so a damaged file
    // cannot stop every start. Throws PreferencesError when an existing file cannot be read at all.
    explicit IniPreferences(const QString& path = defaultPath(), Clock& clock = Clock::current());
    ~IniPreferences() override;

    // "<AppConfigLocation>/preferences.ini"
    static QString defaultPath();

    [[nodiscard]] QCoro::Task<> remove(QString key) override;

protected:
    std::optional<QVariant> read(const QString& key) const override;
    [[nodiscard]] QCoro::Task<> write(QString key, QVariant value) override;

private:
    void flush();
    // Moves aside what is in the file's place, or the lock file's, and is not a file (the values stay in
    // memory, and the write makes the file anew).
    void clearNonFiles(const QString& path) const;
    // False when it cannot be moved.
    bool moveAside(const QString& path) const;

    Clock& _clock;
    std::unique_ptr<QSettings> _settings;
};

} // namespace qb
