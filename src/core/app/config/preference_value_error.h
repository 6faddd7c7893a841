#pragma once

#include "json/app_exception.h"

namespace qb {

// A stored setting holds a value its reader cannot use.
class PreferenceValueError : public AppException {
public:
    PreferenceValueError(QString key, QString problem) : _key(std::move(key)), _problem(std::move(problem)) {}

    const QString& key() const { return _key; }
    // "PreferenceValueError: "theme_mode" does not hold an integer"
    QString toString() const override;

private:
    QString _key;
    QString _problem;
};

} // namespace qb
