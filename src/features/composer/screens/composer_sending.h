#pragma once

#include "features/composer/state/composer_state_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>

namespace qb {

class ComposerScope;

// Whether one composer takes a send now: not from a press until its answer, and never again once a letter
// went, while the sheets close. The controller only marks itself submitting once the queued "submit"
// runs, which may wait behind "init"; the letter's and the recipients sheet's buttons share this, through
// the controller both reach, to stay busy from the press.
class ComposerSending : public QObject {
    Q_OBJECT
public:
    // The one of `controller`, made on first use; it goes with the controller.
    static ComposerSending& of(ComposerStateController& controller);

    bool busy() const { return _busy; }

    // What one submit through `scope` came to; nothing sent, and no failure, at once while busy.
    [[nodiscard]] QCoro::Task<SubmitOutcome> submit(ComposerScope& scope);

Q_SIGNALS:
    void busyChanged();

private:
    explicit ComposerSending(QObject* parent) : QObject(parent) {}

    void setBusy(bool busy);
    [[nodiscard]] static QCoro::Task<SubmitOutcome> _await(QPointer<ComposerSending> self,
                                                           QCoro::Task<SubmitOutcome> sent);

    bool _busy = false;
};

} // namespace qb
