#pragma once

#include "core/utils/errors/describe.h"
#include "json/app_exception.h"

#include <QList>
#include <QStringList>
#include <exception>

namespace qb {

// The composer's start failed in one or more of its follows; each failure is kept and named.
class ComposerInitError : public AppException {
public:
    explicit ComposerInitError(QList<std::exception_ptr> failures) : _failures(std::move(failures)) {}

    const QList<std::exception_ptr>& failures() const { return _failures; }

    // "ComposerInitError: <first failure>; <second failure>"
    QString toString() const override
    {
        QStringList texts;
        for (const std::exception_ptr& failure : _failures)
            texts.append(describe(failure));
        return QStringLiteral("ComposerInitError: ") + texts.join(QStringLiteral("; "));
    }

private:
    QList<std::exception_ptr> _failures;
};

} // namespace qb
