#pragma once

#include "json/app_exception.h"

namespace qb {

// A setting that start-up cannot run with. The message names the setting and where it came from; it
// never repeats the value, which may be a key or carry credentials.
class AppConfigError : public AppException {
public:
    AppConfigError(QString setting, QString problem) : _setting(std::move(setting)), _problem(std::move(problem)) {}

    const QString& setting() const { return _setting; }
    const QString& problem() const { return _problem; }
    // "AppConfigError: apiOrigin (environment variable QUILLBAY_API_ORIGIN) must be an https origin; …"
    QString toString() const override;

private:
    QString _setting;
    QString _problem;
};

} // namespace qb
