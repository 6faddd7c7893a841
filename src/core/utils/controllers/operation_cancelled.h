#pragma once

#include "json/app_exception.h"

namespace qb {

// A queued operation whose controller was disposed before its turn: the body never ran.
class OperationCancelled : public AppException {
public:
    OperationCancelled(QString controller, QString operation);

    QString controller;
    QString operation;

    // "OperationCancelled(MailStateController.refresh)"
    QString toString() const override;
};

} // namespace qb
