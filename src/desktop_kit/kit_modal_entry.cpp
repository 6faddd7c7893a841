#include "desktop_kit/kit_modal_entry.h"

#include "toolkit/last_input.h"
#include "toolkit/overlay_host.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qb {

namespace {

KitModalEntry* entryHolding(QWidget* widget)
{
    return widget ? qobject_cast<KitModalEntry*>(FocusHandOver::pageOf(widget)) : nullptr;
}

// The entry the person's last input worked in: the one a pointer activated a control of, else the one
// holding the focus.
KitModalEntry* workedEntry(QWidget* owner)
{
    if (KitModalEntry* pressed = entryHolding(LastInput::pointerControl(owner)))
        return pressed;
    return entryHolding(owner->window()->focusWidget());
}

} // namespace

KitModalEntry::KitModalEntry(QWidget* owner) : QWidget(nullptr)
{
    setFocusPolicy(Qt::StrongFocus);
    // Its page is the entry it was opened from (a sheet over a sheet), else the pages of the navigator,
    // never the window's caption.
    QWidget* page = FocusHandOver::pageOf(owner);
    if (!page)
        page = owner->window();
    // Made just before it opens: its opener is the control the person just worked in that page, else, when
    // the person worked an entry on its way out (a row of a sheet of actions), that entry's opener, else its
    // owner.
    _opener = FocusHandOver::ofOpenerIn(page);
    if (_opener.isEmpty()) {
        if (const KitModalEntry* leaving = workedEntry(owner); leaving && leaving != page)
            _opener = leaving->_opener;
    }
    if (_opener.isEmpty())
        _opener = FocusHandOver(owner, page);
    // The owner's entry goes with it, answering nothing.
    connect(owner, &QObject::destroyed, this, &KitModalEntry::dismiss);
}

void KitModalEntry::dismiss()
{
    if (_closing)
        return;
    _closing = true;
    // The barrier lets go of the pointer as the exit starts: the page below takes clicks while it runs.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (OverlayHost* overlay = OverlayHost::maybeOf(this))
        overlay->refreshInputArea();
    startExit();
}

void KitModalEntry::exited()
{
    OverlayHost* overlay = OverlayHost::maybeOf(this);
    if (!overlay) {
        deleteLater();
        return;
    }
    // Only when the keyboard is still in here: not when the person has gone on elsewhere.
    const QWidget* focus = window()->focusWidget();
    if (focus && focus != this && !isAncestorOf(focus)) {
        overlay->remove(this);
        return;
    }
    overlay->remove(this, OverlayHost::Refocus::none);
    _opener.to();
}

void KitModalEntry::mousePressEvent(QMouseEvent* event)
{
    // Presses on the card that its content leaves reach here too; only the barrier dismisses.
    if (!cardGeometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void KitModalEntry::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace qb
