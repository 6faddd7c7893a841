#pragma once

#include <QCoroTask>
#include <chrono>
#include <functional>
#include <memory>

namespace qb {

class DraftStore;

// What a stop lets finish before the event loop ends: the keyring's writes (a rotated refresh token) and
// the drafts' (what the screens saved as the window closed), together for `bound` at most. A warning names
// what was still unwritten then; drafts still unwritten are let go (`abandonDatabase`: their statements
// fail at once), and their failures awaited, so that nothing of the database outlives the loop.
[[nodiscard]] QCoro::Task<> finishWrites(QCoro::Task<> keyring, std::shared_ptr<DraftStore> drafts,
                                         std::function<void()> abandonDatabase, std::chrono::milliseconds bound);

} // namespace qb
