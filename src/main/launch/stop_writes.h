#pragma once

#include <QCoroTask>
#include <chrono>
#include <functional>
#include <memory>

namespace qb {

class DraftStore;

// The database as a stop sees it.
struct StoppingDatabase {
    // Ends once every statement submitted so far has ended or failed.
    std::function<QCoro::Task<>()> drained;
    // Every statement not run yet fails at once; one that runs on regardless is left behind.
    std::function<void()> abandon;
};

// What a stop lets finish before the event loop ends: the keyring's writes (a rotated refresh token), the
// drafts' (what the screens saved as the window closed) and then the database's others (a sign-out's
// wipe), together for `bound` at most from `asked`, when the stop was asked for (on Clock::elapsed): what
// the window's closing took before is part of it. A warning names what was still unwritten then, and the database is
// let go: its statements fail at once, and their failures are awaited for `letGo` more, so that nothing of
// it outlives the loop; a statement that runs on past that is left behind, and the stop ends all the same.
[[nodiscard]] QCoro::Task<> finishWrites(QCoro::Task<> keyring, std::shared_ptr<DraftStore> drafts,
                                         StoppingDatabase database, std::chrono::microseconds asked,
                                         std::chrono::milliseconds bound, std::chrono::milliseconds letGo);

} // namespace qb
