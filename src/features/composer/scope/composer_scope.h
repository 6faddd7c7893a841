#pragma once

#include "features/composer/state/composer_state_controller.h"
#include "toolkit/controller_scope.h"

#include <memory>

namespace qb {

class DraftStore;

// One open composer: makes its controller from the intent, starts "init" and disposes of the controller
// with itself. The views below start the controller's operations through its forwarders, each handing
// back the controller's own Task.
class ComposerScope : public ControllerScope<ComposerScope, ComposerStateController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "composer";

    ComposerScope(QWidget* host, ComposerIntent intent, std::shared_ptr<LarkMoorAPI> api,
                  std::shared_ptr<DraftStore> draftStore);

    [[nodiscard]] QCoro::Task<> init() { return controller().init(); }
    [[nodiscard]] QCoro::Task<> setUrl(QString url) { return controller().setUrl(std::move(url)); }
    [[nodiscard]] QCoro::Task<> pickSearchResult(TrackSearchResult result)
    {
        return controller().pickSearchResult(std::move(result));
    }
    void pickFromLibrary(const LibraryShare& share) { controller().pickFromLibrary(share); }
    [[nodiscard]] QCoro::Task<std::optional<QString>> pickRecentTrack(LastfmRecentTrack track)
    {
        return controller().pickRecentTrack(std::move(track));
    }
    void clearTrack() { controller().clearTrack(); }
    [[nodiscard]] QCoro::Task<> retryMediaResolve() { return controller().retryMediaResolve(); }
    void dismissTrackError() { controller().dismissTrackError(); }
    void setQuery(const QString& text) { controller().setQuery(text); }
    [[nodiscard]] QCoro::Task<> search(QString text) { return controller().search(std::move(text)); }
    void clearSearch() { controller().clearSearch(); }
    void setNote(const QString& text) { controller().setNote(text); }
    void setVibe(std::optional<Vibe> vibe) { controller().setVibe(vibe); }
    void toggleRecipient(const QString& id) { controller().toggleRecipient(id); }
    void toggleSelf() { controller().toggleSelf(); }
    void toggleNewPerson() { controller().toggleNewPerson(); }
    [[nodiscard]] QCoro::Task<SubmitOutcome> submit() { return controller().submit(); }

protected:
    // The host hidden, with its window too when that closes: what was typed is saved at once.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qb
