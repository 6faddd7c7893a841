#pragma once

#include "json/app_exception.h"

namespace qb {

// Asked for the link of an item that has none.
class NoLinkError : public AppException {
public:
    QString toString() const override { return QStringLiteral("NoLinkError: the search result has no links"); }
};

} // namespace qb
