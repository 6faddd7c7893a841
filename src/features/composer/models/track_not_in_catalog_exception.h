#pragma once

#include "json/app_exception.h"

namespace qb {

// A recent listen that the catalogue has no match for; the composer keeps it as its error.
class TrackNotInCatalogException : public AppException {
public:
    QString toString() const override { return QStringLiteral("TrackNotInCatalogException"); }
};

} // namespace qb
