#pragma once

#include "core/utils/controllers/state_controller.h"
#include "features/profile/state/lastfm_state.h"
#include "json/app_exception.h"

#include <QUrl>
#include <functional>
#include <memory>

namespace qb {

class LarkMoorAPI;

// The browser did not take the authorisation page.
class BrowserUnavailableException : public AppException {
public:
    QString toString() const override;
};

// The Last.fm link: loads it, starts an authorisation in the browser, completes it once the user has
// granted access there, and removes it. The back end makes the link; this only drives it. Made by
// makeController.
class LastfmStateController : public StateController<LastfmState> {
public:
    // Opens a page outside the application and answers whether that worked.
    using Opener = std::function<QCoro::Task<bool>(QUrl)>;

    LastfmStateController(std::shared_ptr<LarkMoorAPI> api, Opener opener);

    // "load lastfm connection": follows the stored, then the fresh connection; never fails.
    [[nodiscard]] QCoro::Task<> load();
    // "connect lastfm": opens the authorisation page; the error also reaches the caller.
    [[nodiscard]] QCoro::Task<> connect();
    // "complete lastfm": never fails; a failure is stored and gives `failed`.
    [[nodiscard]] QCoro::Task<LastfmCheck> check();
    // Immediate: stops waiting for an authorisation, even while an operation is queued.
    void cancel();
    // "disconnect lastfm": the error also reaches the caller.
    [[nodiscard]] QCoro::Task<> disconnect();

private:
    OpTask<> _sync();
    OpTask<> _connect();
    OpTask<LastfmCheck> _complete();
    OpTask<> _disconnect();
    // The error path of connect, check and disconnect: the known state stays on screen.
    void _failed(std::exception_ptr error, std::optional<bool> awaiting = std::nullopt);

    std::shared_ptr<LarkMoorAPI> _api;
    Opener _opener;
};

} // namespace qb
