/*
 * Serves the native side of the window channel. Commands from the application arrive in `handle`,
 * pointer and state events in `eventFilter`; `zone` builds a map from the hovered button and the
 * window's state, and `report` sends it on when it has changed. Nothing is reported until the
 * application has sent "attach". Resizes and moves are offered to the system first, and when it
 * refuses, the manual drag follows the pointer events that come next.
 */
#include "platform/window/native_window_host.h"

#include "core/utils/async/spawn_detached.h"
#include "platform/channels/missing_channel_handler.h"
#include "platform/window/grip_takers.h"
#include "platform/window/window_edges.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtMath>

namespace qb {

namespace {

// Left to right along the trailing edge.
const QStringList captionButtons{QStringLiteral("minimize"), QStringLiteral("maximize"), QStringLiteral("close")};

} // namespace

NativeWindowHost::NativeWindowHost(QWidget* window, ChannelRegistry& registry)
    : QObject(window), _window(window), _channel(QString::fromLatin1(channelName), ChannelEnd::host, registry),
      _manual(window)
{
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->winId(); // the native window, so its pointer events can be watched from the start
    window->installEventFilter(this);
    // `windowHandle()` is null until the `winId()` call above has created the native window, so
    // the order matters.
    window->windowHandle()->installEventFilter(this);
    _channel.setMethodCallHandler([this](MethodCall call) { return handle(std::move(call)); });
}

NativeWindowHost::~NativeWindowHost()
{
    // The override cursor belongs to the whole application and would outlast this window.
    if (_edgeCursor)
        QGuiApplication::restoreOverrideCursor();
}

QVariantMap NativeWindowHost::zone() const
{
    QVariantList buttons;
    for (const QString& name : captionButtons)
        buttons.append(name);
    // Three buttons of 46 reserve a width of 138.
    const QVariantMap trailing{{QStringLiteral("width"), buttonWidth * qreal(captionButtons.size())},
                               {QStringLiteral("field"), 0.0},
                               {QStringLiteral("buttons"), buttons},
                               {QStringLiteral("grammar"), QStringLiteral("caption")}};
    QVariantMap zone{{QStringLiteral("trailing"), trailing},
                     {QStringLiteral("maximized"), _window && _window->isMaximized()},
                     {QStringLiteral("liveTitlebar"), false}};
    if (!_hovered.isEmpty())
        zone.insert(QStringLiteral("hovered"), _hovered);
    return zone;
}

QCoro::Task<QVariant> NativeWindowHost::handle(MethodCall call)
{
    const QVariantMap arguments = call.arguments.toMap();
    if (call.method == QLatin1String("attach")) {
        // A missing "band" leaves the current height in place, while a missing centre or minimum
        // size reads as 0.
        _band = arguments.value(QStringLiteral("band"), _band).toDouble();
        _lineCenter = arguments.value(QStringLiteral("lineCenter")).toDouble();
        // Rounded up, so that a fractional minimum such as 640.2 becomes 641 and never falls short
        // of what was asked.
        _window->setMinimumSize(qCeil(arguments.value(QStringLiteral("minWidth")).toDouble()),
                                qCeil(arguments.value(QStringLiteral("minHeight")).toDouble()));
        _attached = true;
        // The answer to "attach" counts as the first report; `report` then sends only what differs
        // from it.
        _reported = zone();
        co_return _reported;
    }
    if (call.method == QLatin1String("line"))
        _lineCenter = arguments.value(QStringLiteral("center")).toDouble();
    else if (call.method == QLatin1String("close"))
        _window->close();
    else if (call.method == QLatin1String("minimize"))
        _window->showMinimized();
    else if (call.method == QLatin1String("maximize"))
        toggleMaximized();
    else if (call.method == QLatin1String("systemMenu"))
        showSystemMenu();
    else if (call.method == QLatin1String("startDrag"))
        startMove();
    // Commands answer with an empty value, and so does a method name not known here.
    co_return QVariant();
}

bool NativeWindowHost::eventFilter(QObject* watched, QEvent* event)
{
    if (!_window)
        return false;
    // State changes are taken from the widget, pointer events from its native window, where they
    // pass before any child widget gets them.
    if (watched == _window) {
        if (event->type() == QEvent::WindowStateChange)
            report();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        // A manual resize consumes the event here, so hover and cursor stay as they are until it
        // ends. A manual move lets the event go on.
        if (_manual.follow(mouse))
            return true;
        if (event->type() == QEvent::MouseMove)
            pointerMoved(mouse);
        return false;
    }
    case QEvent::MouseButtonPress:
        return pointerPressed(static_cast<const QMouseEvent&>(*event));
    case QEvent::Leave:
        pointerLeft();
        return false;
    default:
        return false;
    }
}

void NativeWindowHost::pointerMoved(const QMouseEvent& event)
{
    const QPointF at = event.position();
    const qreal width = _window->width();
    setEdgeCursor(edgesAt(at));
    QString hovered;
    // At a width of 800 the zone starts at 662; a pointer at x 710 gives (710 - 662) / 46, cut to
    // 1, which is "maximize". The bounds below keep the index within the list.
    const qreal zoneLeft = width - buttonWidth * qreal(captionButtons.size());
    if (at.y() >= 0 && at.y() < _band && at.x() >= zoneLeft && at.x() < width)
        hovered = captionButtons.value(int((at.x() - zoneLeft) / buttonWidth));
    if (hovered != _hovered) {
        _hovered = hovered;
        report();
    }
}

bool NativeWindowHost::pointerPressed(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    // Noted before the edge test, since a press away from the edges may still turn into a move
    // when "startDrag" arrives.
    _pressedAt = event.globalPosition().toPoint();
    const Qt::Edges edges = edgesAt(event.position());
    if (!edges)
        return false;
    if (!_window->windowHandle()->startSystemResize(edges))
        _manual.startResize(edges, event.globalPosition().toPoint());
    // Consumed, so the widget under the edge does not also take the press as a click.
    return true;
}

Qt::Edges NativeWindowHost::edgesAt(QPointF at) const
{
    // Asked for the cursor as well as for presses, so a resize cursor shows only where a press
    // would resize.
    if (_window->isMaximized() || gripTakerAt(_window, at.toPoint()))
        return {};
    return resizeEdgesAt(at, _window->size(), resizeBorder);
}

void NativeWindowHost::pointerLeft()
{
    setEdgeCursor({});
    if (!_hovered.isEmpty()) {
        _hovered.clear();
        report();
    }
}

void NativeWindowHost::setEdgeCursor(Qt::Edges edges)
{
    // An override cursor, since every widget under the pointer sets its own.
    if (!edges) {
        // Restored only if this host has set one, since a surplus call would drop an override made
        // elsewhere.
        if (_edgeCursor)
            QGuiApplication::restoreOverrideCursor();
        _edgeCursor = false;
        return;
    }
    const QCursor cursor(resizeCursorFor(edges));
    // Setting pushes onto a stack and changing replaces its top. One entry is kept at most, so a
    // single restore is enough.
    if (_edgeCursor)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
    _edgeCursor = true;
}

void NativeWindowHost::startMove()
{
    // The pointer may have travelled between the press and this command; both places are passed on
    // so the window can make up the distance.
    if (!_window->windowHandle()->startSystemMove())
        _manual.startMove(_pressedAt, QCursor::pos());
}

void NativeWindowHost::toggleMaximized()
{
    if (_window->isMaximized())
        _window->showNormal();
    else
        _window->showMaximized();
}

void NativeWindowHost::showSystemMenu()
{
    auto* menu = new QMenu(_window);
    // `popup` returns at once, so the menu has to outlive this method and deletes itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool maximized = _window->isMaximized();
    const auto item = [&](const QString& text, bool enabled, void (QWidget::*action)()) {
        QAction* entry = menu->addAction(text);
        entry->setEnabled(enabled);
        connect(entry, &QAction::triggered, _window.data(), action);
    };
    item(_menuTexts.restore, maximized, &QWidget::showNormal);
    item(_menuTexts.minimize, true, &QWidget::showMinimized);
    item(_menuTexts.maximize, !maximized, &QWidget::showMaximized);
    menu->addSeparator();
    QAction* close = menu->addAction(_menuTexts.close);
    connect(close, &QAction::triggered, _window.data(), &QWidget::close);
    menu->popup(QCursor::pos());
}

void NativeWindowHost::report()
{
    if (!_attached)
        return;
    const QVariantMap now = zone();
    if (now == _reported)
        return;
    // Stored before sending, so an equal state arriving while the answer is pending is not sent
    // twice.
    _reported = now;
    spawnDetached(awaitAnswer(_channel.invokeMethod(QStringLiteral("zone"), now)),
                  QStringLiteral("window zone report"));
}

QCoro::Task<> NativeWindowHost::awaitAnswer(QCoro::Task<QVariant> answer)
{
    try {
        co_await std::move(answer);
    } catch (const MissingChannelHandler&) {
        // The application stopped listening; nothing is left to tell.
    }
}

} // namespace qb
