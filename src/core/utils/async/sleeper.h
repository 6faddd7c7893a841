#pragma once

#include "core/utils/process_service.h"

#include <QCoroTask>
#include <chrono>

namespace qb {

// Every delay goes through here, so tests can step time instead of waiting.
class Sleeper : public ProcessService<Sleeper> {
public:
    virtual ~Sleeper() = default;
    [[nodiscard]] virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;

    static Sleeper& fallback();
};

} // namespace qb
