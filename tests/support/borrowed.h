#pragma once

#include <memory>

namespace qb {

// A shared handle on an object the fixture owns, for services that take their collaborators shared.
template <class T> std::shared_ptr<T> borrowed(T& object)
{
    return std::shared_ptr<T>(std::shared_ptr<T>(), &object);
}

} // namespace qb
