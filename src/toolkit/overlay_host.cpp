#include "toolkit/overlay_host.h"

#include "toolkit/focus_traversal.h"
#include "toolkit/scope.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRegion>

namespace qb {

namespace {

// By pointer only: `ancestor` may be an entry already destroyed.
bool holds(const QWidget* ancestor, const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == ancestor)
            return true;
    }
    return false;
}

} // namespace

OverlayHost::OverlayHost(QWidget* frame) : QWidget(frame)
{
    setGeometry(frame->rect());
    frame->installEventFilter(this);
    hide();
}

OverlayHost::~OverlayHost()
{
    // The entries die with the host's QWidget part, after this object's own members: stop hearing of them.
    parentWidget()->removeEventFilter(this);
    for (QWidget* entry : _entries) {
        entry->removeEventFilter(this);
        disconnect(entry, nullptr, this, nullptr);
    }
}

void OverlayHost::insert(QWidget* entry, Fit fit, Modality modality, QWidget* opener, Qt::FocusReason reason)
{
    // Before the move, so the links inside resolve through the opener when they hear of it.
    Scope::setOpener(entry, opener);
    entry->setParent(this);
    if (fit == Fit::cover) {
        entry->setGeometry(rect());
        _covering.append(entry);
    }
    _entries.append(entry);
    entry->installEventFilter(this);
    connect(entry, &QObject::destroyed, this, [this, entry] { forget(entry, Refocus::opener); });
    entry->raise();
    // The layer takes its input area, this entry's included, before either appears: appearing whole, it
    // would take the hover of the widget under a resting pointer, whose leave handler may take the new
    // entry out again at once. While no entry takes input the pointer passes through anyway, and the layer
    // stays unmasked until the turn ends, so an entry placed just after this is not clipped.
    const InputArea area = inputArea(entry);
    setAttribute(Qt::WA_TransparentForMouseEvents, !area.input);
    if (area.input)
        setMask(area.region);
    else
        clearMask();
    entry->show();
    raiseInFrame();
    show();
    _inputArea.schedule();
    if (!_entries.contains(entry))
        return;
    if (modality == Modality::modal) {
        _modal.append(Modal{entry, window()->focusWidget()});
        const QList<QWidget*> stops = FocusTraversal::stopsOf(entry);
        const qsizetype first = stops.value(0) == entry ? 1 : 0;
        (first < stops.size() ? stops[first] : entry)->setFocus(reason);
    }
}

void OverlayHost::remove(QWidget* entry, Refocus refocus)
{
    if (!_entries.contains(entry))
        return;
    entry->removeEventFilter(this);
    disconnect(entry, nullptr, this, nullptr);
    // Focus goes back before the entry hides, so Qt does not pass it on to whatever comes next.
    forget(entry, refocus);
    entry->hide();
    entry->deleteLater();
}

void OverlayHost::forget(QWidget* entry, Refocus refocus)
{
    _entries.removeOne(entry);
    _covering.removeOne(entry);
    for (auto it = _modal.begin(); it != _modal.end(); ++it) {
        if (it->entry != entry)
            continue;
        const QPointer<QWidget> opener = it->opener;
        _modal.erase(it);
        // Only when the keyboard was still with the entry (a destroyed entry leaves it with nobody).
        QWidget* focus = window()->focusWidget();
        const bool inside = !focus || holds(entry, focus);
        if (refocus == Refocus::none && focus && inside)
            focus->clearFocus(); // else hiding the entry would hand it to the next widget in the chain
        else if (opener && inside)
            opener->setFocus(Qt::OtherFocusReason);
        break;
    }
    _inputArea.schedule();
}

void OverlayHost::keepAbove(QWidget* sibling)
{
    _above.append(sibling);
    sibling->raise();
}

void OverlayHost::raiseInFrame()
{
    raise();
    for (QWidget* sibling : std::as_const(_above)) {
        if (sibling)
            sibling->raise();
    }
}

QList<QRect> OverlayHost::surfaces() const
{
    QList<QRect> rects;
    for (QWidget* entry : _entries) {
        if (!_covering.contains(entry) && entry->isVisibleTo(this) &&
            !entry->testAttribute(Qt::WA_TransparentForMouseEvents))
            rects.append(entry->geometry());
    }
    return rects;
}

OverlayHost* OverlayHost::maybeOf(const QWidget* from)
{
    for (const QWidget* widget = from; widget; widget = widget->parentWidget()) {
        if (auto* host = widget->findChild<OverlayHost*>(QString(), Qt::FindDirectChildrenOnly))
            return host;
    }
    return nullptr;
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == parent()) {
        if (type == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            for (QWidget* entry : _covering)
                entry->setGeometry(rect());
        } else if (type == QEvent::ChildAdded) {
            // A page added to the frame later must not come to lie above the overlays.
            raiseInFrame();
        }
    } else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) {
        _inputArea.schedule();
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayHost::keyPressEvent(QKeyEvent* event)
{
    // An Escape that nothing inside the entry took comes up here through its parents.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !_modal.isEmpty()) {
        remove(_modal.last().entry);
        return;
    }
    QWidget::keyPressEvent(event);
}

OverlayHost::InputArea OverlayHost::inputArea(const QWidget* appearing) const
{
    InputArea area;
    for (QWidget* entry : _entries) {
        if (entry == appearing || entry->isVisibleTo(this)) {
            area.region += entry->geometry();
            area.input = area.input || !entry->testAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    return area;
}

void OverlayHost::updateInputArea()
{
    const InputArea area = inputArea();
    if (area.region.isEmpty()) {
        hide();
        return;
    }
    setMask(area.region);
    setAttribute(Qt::WA_TransparentForMouseEvents, !area.input);
    show();
}

} // namespace qb
