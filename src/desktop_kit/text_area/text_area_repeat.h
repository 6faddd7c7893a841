#pragma once

#include <QPointer>
#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

namespace qb {

// A wait through the Sleeper that calls back again and again until stopped, as a repeating timer of the
// stock text editors does: each call says how long to wait for the next. Stopping it, or its owner going,
// leaves nothing armed.
class TextAreaRepeat {
public:
    // The wait before the next call; nothing keeps the last one.
    using Tick = std::function<std::optional<std::chrono::milliseconds>()>;

    TextAreaRepeat() = default;
    ~TextAreaRepeat() { stop(); }
    TextAreaRepeat(const TextAreaRepeat&) = delete;
    TextAreaRepeat& operator=(const TextAreaRepeat&) = delete;

    // Calls `tick` after `first`, and on while `owner` exists; a running repeat starts over.
    void start(QObject* owner, std::chrono::milliseconds first, Tick tick);
    void stop();
    bool running() const { return _stop.stop_possible() && !_stop.stop_requested(); }

private:
    std::stop_source _stop{std::nostopstate};
};

} // namespace qb
