#pragma once

#include "json/app_exception.h"

#include <QString>

namespace qb {

// An ordinary failure (an AppException) with the text it is given, as opposed to a programming fault.
class OfflineFailure final : public AppException {
public:
    explicit OfflineFailure(QString text = QStringLiteral("Offline")) : _text(std::move(text)) {}
    QString toString() const override { return _text; }

private:
    QString _text;
};

} // namespace qb
