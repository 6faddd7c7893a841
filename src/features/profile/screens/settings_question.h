#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "toolkit/scope.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class HoldToConfirm;
class KitButton;
class KitText;
class SettingsBlock;
class WaveformLoader;

// A question asked in place: its title, an optional editor and body, then Cancel and the primary
// control side by side. The primary control is held to confirm when asked for; otherwise a button,
// destructive or primary, led by a loader while busy. Busy disables both buttons.
class SettingsQuestion : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title = {};
        std::optional<QString> body = {};
        QWidget* editor = nullptr;
        QString primaryLabel = {};
        std::function<void()> onConfirm = {};
        std::function<void()> onCancel = {};
        bool destructive = false;
        bool holdToConfirm = false;
        bool busy = false;
    };

    explicit SettingsQuestion(Options options, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool busy() const { return _busy; }
    KitButton* cancelButton() const { return _cancel; }
    // One of the two, as asked.
    KitButton* primaryButton() const { return _primary; }
    HoldToConfirm* holdControl() const { return _hold; }
    SettingsBlock* block() const { return _block; }

private:
    void applyBusy();

    bool _busy;
    SettingsBlock* _block;
    KitButton* _cancel;
    KitButton* _primary = nullptr;
    HoldToConfirm* _hold = nullptr;
    QPointer<WaveformLoader> _loader;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
