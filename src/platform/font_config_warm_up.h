#pragma once

#include <thread>

namespace qb {

// The system's font configuration, read on a thread of its own while Qt starts. Reading it takes a few
// milliseconds, which the first font the application registers would otherwise wait out on the UI thread.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is read, or its reading failed: the font database then meets the
    // failure itself, as it would have.
    void wait();

private:
    std::jthread _reading;
};

} // namespace qb
