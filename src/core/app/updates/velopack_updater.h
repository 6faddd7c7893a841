#pragma once

#include <QCoroTask>
#include <memory>

namespace qb {

class AppUpdater;

// Self-update through Velopack from the product's release feed. This build carries no Velopack runtime,
// so no copy counts as installed and self-update is off. A runtime added later must verify a release's
// signature against a pinned key before applying it.
class VelopackUpdater {
public:
    VelopackUpdater() = delete;

    // The updater of an installed copy; none, with one info line, when self-update is off.
    [[nodiscard]] static QCoro::Task<std::shared_ptr<AppUpdater>> attach();
};

} // namespace qb
