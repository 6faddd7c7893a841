#include "desktop_kit/kit_modal_entry.h"

#include "toolkit/overlay_host.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qb {

KitModalEntry::KitModalEntry(QWidget* owner) : QWidget(nullptr)
{
    setFocusPolicy(Qt::StrongFocus);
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
    if (OverlayHost* overlay = OverlayHost::maybeOf(this))
        overlay->remove(this);
    else
        deleteLater();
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
