#include "desktop_kit/toaster.h"

#include "desktop_kit/toast_view.h"
#include "toolkit/overlay_host.h"

#include <QAccessible>
#include <QEvent>

namespace qb {

Toaster::Toaster(QWidget* host) : Scope(host, scopeName)
{
}

Toaster::~Toaster()
{
    for (const auto& entry : _entries)
        entry->dismiss();
}

Toaster& Toaster::of(const QWidget* from)
{
    return scopeOf<Toaster>(from);
}

std::shared_ptr<ToastEntry> Toaster::show(KitToast toast)
{
    OverlayHost* overlay = OverlayHost::maybeOf(host());
    if (!overlay)
        return nullptr;
    overlay->installEventFilter(this);
    // The view's own dismissals (close button, time-out, a throw) go through its entry, once.
    auto link = std::make_shared<std::weak_ptr<ToastEntry>>();
    auto* view = new ToastView(std::move(toast), [link] {
        if (const auto entry = link->lock())
            entry->dismiss();
    });
    auto entry = std::make_shared<ToastEntry>(view);
    *link = entry;
    _entries.append(entry);
    connect(entry.get(), &ToastEntry::gone, this, [this] {
        restack();
        // Dropped on a later turn: the entry is still emitting, and whoever showed it may not hold it.
        QMetaObject::invokeMethod(
            this, [this] { _entries.removeIf([](const auto& e) { return e->isGone(); }); }, Qt::QueuedConnection);
    });
    connect(view, &ToastView::dragged, this, &Toaster::restack);
    connect(view, &ToastView::reshaped, this, &Toaster::restack);
    // Placed on the layer before it is inserted, so the layer appears with the toast where it will stay.
    view->setParent(overlay);
    view->ensurePolished();
    restack();
    overlay->insert(view, OverlayHost::Fit::free);
    view->start();
    QAccessibleEvent alert(view, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    return entry;
}

QList<ToastView*> Toaster::views() const
{
    QList<ToastView*> out;
    for (const auto& entry : _entries) {
        if (!entry->isGone() && entry->view())
            out.append(entry->view());
    }
    return out;
}

bool Toaster::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        restack();
    return false;
}

void Toaster::restack()
{
    OverlayHost* overlay = OverlayHost::maybeOf(host());
    if (!overlay)
        return;
    int bottom = overlay->height() - edgeMargin;
    const QList<ToastView*> shown = views();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        ToastView* view = *it;
        const QSize size = view->sizeHint();
        const int left = overlay->width() - edgeMargin - size.width() + int(view->dragOffset());
        view->setGeometry(left, bottom - size.height(), size.width(), size.height());
        bottom -= size.height() + spacing;
    }
}

} // namespace qb
