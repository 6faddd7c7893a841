#pragma once

#include "core/data/models/language.h"
#include "core/widgets/states/waveform_result.h"
#include "toolkit/scroll/refresh_control_slot.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QSpacerItem;

namespace qb {

class StateAction;
class WaveformLoader;

// The content of the refresh failure toast: the note that the list is still there and, after a failure,
// Retry, which runs the owner's refresh and shows how it went in place. The toast shows `loader` as its
// icon and `title` as its title, which follows the outcome.
class RetryNotice : public QWidget {
    Q_OBJECT
public:
    RetryNotice(RefreshControlSlot::OnRefresh retry, std::function<void()> dismiss, Language language,
                QWidget* parent = nullptr);
    ~RetryNotice() override;

    WaveformLoader* loader() const;
    // None while a retry runs.
    std::optional<WaveformOutcome> outcome() const { return _outcome; }
    QString title() const;
    // The Retry button, shown only after a failure.
    StateAction* retryButton() const { return _button; }

    void retry();

Q_SIGNALS:
    void titleChanged(const QString& title);

private:
    void setOutcome(std::optional<WaveformOutcome> outcome);
    static QCoro::Task<> runRetry(QPointer<RetryNotice> self, RefreshControlSlot::OnRefresh retry);

    RefreshControlSlot::OnRefresh _retry;
    std::function<void()> _dismiss;
    Language _language;
    std::optional<WaveformOutcome> _outcome = WaveformOutcome::failure;
    // Owned by the toast once shown.
    QPointer<WaveformLoader> _loader;
    StateAction* _button;
    // The room above Retry, gone with it.
    QSpacerItem* _gap;
};

} // namespace qb
