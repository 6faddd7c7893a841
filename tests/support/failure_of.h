#pragma once

#include "support/await_task.h"
#include "json/app_exception.h"
#include "json/argument_error.h"

#include <QString>

namespace qb {

// The outcome of a call that should fail, as a short text: the failure's text form, the name of the key
// a reader missed, or "no failure".
template <class T> QString failureOf(QCoro::Task<T> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const ArgumentError& e) {
        return QStringLiteral("ArgumentError(") + e.name() + QLatin1Char(')');
    } catch (const AppException& e) {
        return e.toString();
    }
    return QStringLiteral("no failure");
}

} // namespace qb
