#include "core/utils/async/quietly.h"

#include "json/app_exception.h"

namespace qb {

QCoro::Task<> quietly(QCoro::Task<> task, std::function<void(const AppException&)> onFailure)
{
    try {
        co_await std::move(task);
    } catch (const AppException& failure) {
        if (onFailure)
            onFailure(failure);
    }
}

} // namespace qb
