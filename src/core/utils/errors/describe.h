#pragma once

#include <QString>
#include <exception>

namespace qb {

// The text form of any caught error: AppException::toString, ArgumentError::toString, what(), …
QString describe(const std::exception_ptr& error);

// The error as E, or null when it is something else.
template <class E> const E* errorAs(const std::exception_ptr& error)
{
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const E& e) {
        return &e;
    } catch (...) {
        return nullptr;
    }
}

} // namespace qb
