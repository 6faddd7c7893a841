#pragma once

#include <QString>
#include <exception>
#include <variant>

namespace qb {

// An error in the form that may leave the device: a short text for the network errors that can carry
// request details, the error itself otherwise.
using OutwardError = std::variant<QString, std::exception_ptr>;

// HttpStatusException → "HttpStatusException(<status> <METHOD> <path>)" (no host, query, headers, body);
// ApiError → "ApiError(<CODE> <status>)" (no detail); anything else unchanged.
OutwardError outwardError(const std::exception_ptr& error);

} // namespace qb
