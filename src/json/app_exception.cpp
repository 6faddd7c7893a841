/*
 * Answers what() with the text of the subclass's toString().
 */
#include "json/app_exception.h"

namespace qb {

const char* AppException::what() const noexcept
{
    // toString() and the conversion may throw, which noexcept would turn into std::terminate.
    try {
        _what = toString().toStdString();
    } catch (...) {
        return "AppException";
    }
    return _what.c_str();
}

} // namespace qb
