#pragma once

#include "core/data/models/language.h"
#include "core/widgets/states/waveform_result.h"
#include "toolkit/scroll/refresh_control_slot.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace qb {

class KitText;
class StateAction;
class WaveformLoader;

// The content of the refresh failure toast: its title, the note that the list is still there and, after a
// failure, Retry, which runs the owner's refresh and shows how it went in place. The toast shows `loader`
// as its icon.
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

private:
    void setOutcome(std::optional<WaveformOutcome> outcome);
    static QCoro::Task<> runRetry(QPointer<RetryNotice> self, RefreshControlSlot::OnRefresh retry);

    RefreshControlSlot::OnRefresh _retry;
    std::function<void()> _dismiss;
    Language _language;
    std::optional<WaveformOutcome> _outcome = WaveformOutcome::failure;
    // Owned by the toast once shown.
    QPointer<WaveformLoader> _loader;
    KitText* _title;
    StateAction* _button;
};

} // namespace qb
