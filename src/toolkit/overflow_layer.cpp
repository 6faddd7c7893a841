#include "toolkit/overflow_layer.h"

#include <QEvent>
#include <QPainter>
#include <QSet>

namespace qb {

namespace {

// The widgets marked as clip boundaries: every layer asks this of each ancestor on every move, so it is
// a set of pointers, not a property looked up by name.
QSet<const QObject*>& clipBoundaries()
{
    static QSet<const QObject*> boundaries;
    return boundaries;
}

} // namespace

OverflowLayer::OverflowLayer(QWidget* owner, Paint paint, Stacking stacking)
    : _owner(owner), _paint(std::move(paint)), _stacking(stacking)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Parented elsewhere, so Qt would not delete it with the owner.
    connect(owner, &QObject::destroyed, this, [this] { delete this; });
    place();
}

void OverflowLayer::markClipBoundary(QWidget* widget)
{
    if (clipBoundaries().contains(widget))
        return;
    clipBoundaries().insert(widget);
    QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { clipBoundaries().remove(gone); });
}

bool OverflowLayer::isClipBoundary(const QWidget* widget)
{
    return widget->isWindow() || clipBoundaries().contains(widget);
}

void OverflowLayer::setMargins(QMargins margins)
{
    if (margins == _margins)
        return;
    _margins = margins;
    place();
}

QWidget* OverflowLayer::hostFor() const
{
    const QRect reach = _owner->rect().marginsAdded(_margins);
    QWidget* host = _owner->parentWidget();
    while (host) {
        const QRect inHost(_owner->mapTo(host, reach.topLeft()), reach.size());
        if (host->rect().contains(inHost) || isClipBoundary(host) || !host->parentWidget())
            return host;
        host = host->parentWidget();
    }
    return nullptr;
}

void OverflowLayer::watchChain(QWidget* host)
{
    for (const QPointer<QWidget>& widget : std::as_const(_watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    _watched.clear();
    for (QWidget* widget = _owner; widget; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        _watched.append(widget);
        if (widget == host)
            break;
    }
}

void OverflowLayer::place()
{
    QWidget* host = _owner ? hostFor() : nullptr;
    if (!host) {
        hide();
        watchChain(nullptr);
        return;
    }
    if (parentWidget() != host)
        setParent(host);
    watchChain(host);
    restack(host);
    follow();
}

void OverflowLayer::restack(QWidget* host)
{
    QWidget* branch = _owner;
    while (branch->parentWidget() != host)
        branch = branch->parentWidget();
    if (_stacking == Stacking::below) {
        stackUnder(branch);
        return;
    }
    // Directly above the branch: under the first sibling widget that follows it.
    const QObjectList& siblings = host->children();
    for (qsizetype i = siblings.indexOf(branch) + 1; i < siblings.size(); ++i) {
        auto* sibling = qobject_cast<QWidget*>(siblings[i]);
        if (sibling && sibling != this) {
            stackUnder(sibling);
            return;
        }
    }
    raise();
}

void OverflowLayer::followLater()
{
    if (_followPending)
        return;
    _followPending = true;
    // A queued call runs before the turn's paint, which Qt posts at a lower priority.
    QMetaObject::invokeMethod(
        this,
        [this] {
            _followPending = false;
            follow();
        },
        Qt::QueuedConnection);
}

void OverflowLayer::follow()
{
    QWidget* host = parentWidget();
    if (!_owner || !host || hostFor() != host) {
        place();
        return;
    }
    const QRect reach = _owner->rect().marginsAdded(_margins);
    setGeometry(QRect(_owner->mapTo(host, reach.topLeft()), reach.size()).intersected(host->rect()));
    setVisible(_owner->isVisibleTo(host));
    update();
}

bool OverflowLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (!_owner)
        return QWidget::eventFilter(watched, event);
    const bool host = watched == parentWidget();
    switch (event->type()) {
    case QEvent::ParentChange:
        place();
        break;
    case QEvent::Move:
        // The layer moves with its parent.
        if (!host)
            followLater();
        break;
    case QEvent::Resize:
        followLater();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (!host)
            followLater();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void OverflowLayer::paintEvent(QPaintEvent*)
{
    if (!_owner || !_paint)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(_owner->mapTo(parentWidget(), QPoint()) - pos());
    _paint(painter);
}

} // namespace qb
