#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "desktop_kit/kit_button.h"
#include "features/composer/scope/composer_scope.h"

namespace qb {

class ComposerSending;
class KitIcon;
class WaveformLoader;

// The composer's send button: "Send", with " · " and the count of recipients from two on; enabled while
// the letter can be sent, and busy (the loader in place of the send icon, presses ignored) from a press
// until the send fails (or sends nothing) and, once the letter went, while the sheets close.
class SendButton : public KitButton {
    Q_OBJECT
public:
    explicit SendButton(QWidget* parent = nullptr);

    bool isBusy() const { return _busy; }
    WaveformLoader* loader() const { return _loader; }

    void activate() override;
    void accessibleState(QAccessible::State& state) const override;

private:
    void attach(ComposerScope& scope);
    void refresh();

    KitIcon* _icon;
    WaveformLoader* _loader;
    QPointer<ComposerSending> _sending;
    QMetaObject::Connection _busyConnection;
    bool _busy = false;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<ComposerScope> _composer;
    ScopeLink<ComposerScope> _controller;
};

} // namespace qb
