#pragma once

#include "json/app_exception.h"

namespace qb {

// An asset the application should carry is not in its resources.
class MissingAssetError : public AppException {
public:
    explicit MissingAssetError(QString path) : _path(std::move(path)) {}

    const QString& path() const { return _path; }
    // "Unable to load asset: :/assets/fonts/OFL.txt"
    QString toString() const override;

private:
    QString _path;
};

} // namespace qb
