#pragma once

#include <QString>
#include <exception>
#include <string>

namespace qb {

// Root of every recoverable failure. Faults (ArgumentError, std::logic_error, …) never derive from it,
// so `catch (const AppException&)` handles failures and lets programming errors through.
class AppException : public std::exception {
public:
    virtual QString toString() const = 0;
    const char* what() const noexcept override;

private:
    mutable std::string _what;
};

} // namespace qb
