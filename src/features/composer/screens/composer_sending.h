#pragma once

#include "features/composer/models/send_result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>

namespace qb {

class ComposerScope;
class ComposerStateController;

// Whether a send pressed in one composer still waits for its answer. The controller only marks itself
// submitting once the queued "submit" runs, which may wait behind "init"; the letter's and the
// recipients sheet's buttons share this, through the controller both reach, to stay busy from the press.
class ComposerSending : public QObject {
    Q_OBJECT
public:
    // The one of `controller`, made on first use; it goes with the controller.
    static ComposerSending& of(ComposerStateController& controller);

    bool busy() const { return _busy; }

    // The answer of one submit through `scope`; none at once while another is still waiting.
    [[nodiscard]] QCoro::Task<std::optional<SendResult>> submit(ComposerScope& scope);

Q_SIGNALS:
    void busyChanged();

private:
    explicit ComposerSending(QObject* parent) : QObject(parent) {}

    void setBusy(bool busy);
    [[nodiscard]] static QCoro::Task<std::optional<SendResult>> _await(QPointer<ComposerSending> self,
                                                                       QCoro::Task<std::optional<SendResult>> sent);

    bool _busy = false;
};

} // namespace qb
