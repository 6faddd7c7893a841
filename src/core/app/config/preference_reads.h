#pragma once

#include <QString>
#include <optional>

namespace qb {

class PreferencesStore;

// Reads of settings whose stored value must have the right type: absent is none, but a value of
// another type throws PreferenceValueError rather than reading as absent.
namespace PreferenceReads {
std::optional<int> intValue(const PreferencesStore& localStorage, const QString& key);
std::optional<QString> stringValue(const PreferencesStore& localStorage, const QString& key);
} // namespace PreferenceReads

} // namespace qb
