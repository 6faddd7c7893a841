#pragma once

#include "json/app_exception.h"

#include <chrono>
#include <exception>

namespace qb {

// An answer the REST client cannot use: bad JSON, a model that does not read, or a described fault.
class MalformedResponseException : public AppException {
public:
    MalformedResponseException(QString method, QString path, std::exception_ptr cause);
    MalformedResponseException(QString method, QString path, QString cause);

    QString method;
    QString path; // under the base URL, query included
    std::exception_ptr cause;
    QString causeText;

    QString toString() const override;
};

// An answer without a body where a resource was expected.
class EmptyResponseException : public AppException {
public:
    EmptyResponseException(QString method, QString path);

    QString method;
    QString path;

    QString toString() const override;
};

// The circuit breaker refuses requests to an origin for a while.
class CircuitOpenException : public AppException {
public:
    CircuitOpenException(QString key, std::chrono::microseconds retryAfter);

    QString key; // "<scheme>://<host>:<port>"
    std::chrono::microseconds retryAfter;

    QString toString() const override;
};

// "0:00:29.500000": hours, then two-digit minutes and seconds, then six-digit microseconds.
QString formatDurationClock(std::chrono::microseconds duration);

} // namespace qb
