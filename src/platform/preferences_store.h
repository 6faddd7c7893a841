#pragma once

#include "core/utils/process_service.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <optional>

namespace qb {

// The key-value settings of the device. Reads are synchronous from the copy loaded at start; writes
// complete once the value is stored and fail with PreferencesError when it could not be.
// A stored value that does not read as the asked type reads as absent, and so does a number that is not
// finite.
class PreferencesStore : public ProcessService<PreferencesStore> {
public:
    virtual ~PreferencesStore() = default;

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<int> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    bool contains(const QString& key) const { return read(key).has_value(); }

    [[nodiscard]] QCoro::Task<> setString(QString key, QString value);
    [[nodiscard]] QCoro::Task<> setBool(QString key, bool value);
    [[nodiscard]] QCoro::Task<> setInt(QString key, int value);
    [[nodiscard]] QCoro::Task<> setDouble(QString key, double value);
    [[nodiscard]] virtual QCoro::Task<> remove(QString key) = 0;

    // The store at the default location, for a process that installed none.
    static PreferencesStore& fallback();

protected:
    virtual std::optional<QVariant> read(const QString& key) const = 0;
    [[nodiscard]] virtual QCoro::Task<> write(QString key, QVariant value) = 0;
};

} // namespace qb
