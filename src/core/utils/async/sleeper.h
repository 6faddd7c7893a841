#pragma once

#include "core/utils/process_service.h"

#include <QCoroTask>
#include <chrono>
#include <stop_token>

namespace qb {

// Every delay goes through here, so tests can step time instead of waiting.
class Sleeper : public ProcessService<Sleeper> {
public:
    virtual ~Sleeper() = default;
    // Ends after `duration`, or early (without error) once `stop` is requested; then no timer of it
    // stays armed.
    [[nodiscard]] virtual QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token stop = {}) = 0;

    static Sleeper& fallback();
};

} // namespace qb
