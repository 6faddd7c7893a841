/*
 * Keeps the send button's label, enabled state and busy look in line with the composer. Changes of
 * state, language or sending activity all pass through refresh(), and attach() follows the sending
 * object of whichever controller is current. A press starts the submit as a detached task, and the
 * busy look comes back through refresh() and not from the press itself.
 */
#include "features/composer/screens/send_button.h"

#include "core/utils/async/spawn_detached.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/composer_glyphs.h"
#include "features/composer/screens/composer_sending.h"
#include "features/composer/screens/submit_and_close.h"

#include <QHBoxLayout>

namespace qb {

namespace {

// Shared by the icon and the loader, so swapping them keeps the same nominal size.
constexpr qreal kLeadSize = 16;

// Whether it went is the toast's and the sheets' to show.
QCoro::Task<> sendFrom(QWidget* button)
{
    auto sending = submitAndClose(button);
    co_await std::move(sending);
}

} // namespace

SendButton::SendButton(QWidget* parent)
    : KitButton(Variant::primary, QString(), parent), _icon(new KitIcon(ComposerGlyphs::send, kLeadSize)),
      _loader(new WaveformLoader(kLeadSize)),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); }),
      _composer(this, &ComposerScope::stateChanged, [this](ComposerScope&) { refresh(); }),
      _controller(this, &ComposerScope::controllerChanged, [this](ComposerScope& scope) { attach(scope); })
{
    // The icon and the loader share the leading place; one shows at a time.
    auto* leading = new QWidget;
    auto* place = new QHBoxLayout(leading);
    place->setContentsMargins(0, 0, 0, 0);
    place->addWidget(_icon);
    place->addWidget(_loader);
    _loader->hide();
    _loader->setAnimate(false);
    setLeading(leading);
}

void SendButton::attach(ComposerScope& scope)
{
    // Without this the sending object of a replaced controller would go on refreshing the button.
    disconnect(_busyConnection);
    _sending = &ComposerSending::of(scope.controller());
    _busyConnection = connect(_sending, &ComposerSending::busyChanged, this, [this] { refresh(); });
    refresh();
}

void SendButton::refresh()
{
    const ComposerScope* scope = _composer.get();
    const AppLocalizationsScope* texts = _texts.get();
    if (!scope || !texts)
        return;
    const ComposerState& state = scope->state();
    // The user and the new person are flags outside the id set, so each adds one. Two selected
    // friends plus the user give 3 and the label "Send · 3" in English; a single recipient gives
    // plain "Send".
    const qsizetype count =
        state.selectedRecipientIds.size() + (state.selfSelected ? 1 : 0) + (state.newPersonSelected ? 1 : 0);
    const QString send = ComposerTexts::send(texts->localizations().language());
    const QString label = count < 2 ? send : send + QStringLiteral(" · ") + QString::number(count);
    // Rewrites the label and asks for a new layout only when the text really differs, as refresh()
    // runs on every state change.
    if (auto* text = qobject_cast<KitText*>(this->label()); text && text->text() != label) {
        text->setText(label);
        updateGeometry();
    }
    const bool busy = state.isSubmitting || (_sending && _sending->busy());
    // Stays enabled while busy even if the letter can't be sent at that moment; activate() is what
    // ignores the presses then.
    setEnabled(state.canSend() || busy);
    // Only a real change swaps the widgets and is announced, so repeated refreshes stay silent to
    // assistive technology.
    if (busy != _busy) {
        _busy = busy;
        _icon->setVisible(!busy);
        _loader->setVisible(busy);
        // A hidden loader keeps no clock running.
        _loader->setAnimate(busy);
        QAccessible::State changed;
        // Marks which flag changed, not its new value, so it is true when the button stops being
        // busy too; accessibleState() gives the value.
        changed.busy = true;
        announceState(this, changed);
    }
}

void SendButton::activate()
{
    if (_busy)
        return;
    KitButton::activate();
    spawnDetached(sendFrom(this), QStringLiteral("send"));
}

void SendButton::accessibleState(QAccessible::State& state) const
{
    state.busy = _busy;
}

} // namespace qb
