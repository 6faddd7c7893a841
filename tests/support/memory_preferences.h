#pragma once

#include "platform/preferences_store.h"

#include <QVariantMap>

namespace qb {

// Preferences held in memory. A failing store refuses writes and removals as a store whose file
// cannot be written does.
class MemoryPreferences final : public PreferencesStore {
public:
    explicit MemoryPreferences(QVariantMap values = {}) : _values(std::move(values)) {}

    void setFailing(bool failing) { _failing = failing; }
    const QVariantMap& values() const { return _values; }

    [[nodiscard]] QCoro::Task<> remove(QString key) override;

protected:
    std::optional<QVariant> read(const QString& key) const override;
    [[nodiscard]] QCoro::Task<> write(QString key, QVariant value) override;

private:
    void throwIfFailing() const;

    QVariantMap _values;
    bool _failing = false;
};

} // namespace qb
