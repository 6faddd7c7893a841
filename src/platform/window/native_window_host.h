#pragma once

#include "platform/channels/method_channel.h"
#include "platform/window/manual_window_drag.h"
#include "platform/window/window_menu_texts.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class QWidget;
class QMouseEvent;

namespace qb {

// The native end of "app.quillbay/window" for a frameless top-level widget. It reserves a trailing
// caption edge (minimize, maximize, close from left to right, caption grammar, no live title bar),
// reports which of those buttons the pointer is over and whether the window is maximised, keeps the
// minimum size the application asks for, carries out close, minimise, maximise or restore, the system
// menu and window moves, and resizes the window from its edges.
class NativeWindowHost : public QObject {
    Q_OBJECT
public:
    static constexpr const char* channelName = "app.quillbay/window";
    static constexpr qreal buttonWidth = 46;
    static constexpr qreal resizeBorder = 6;

    // Makes `window` frameless; call before it is shown. The host is a child of the window.
    explicit NativeWindowHost(QWidget* window, ChannelRegistry& registry = ChannelRegistry::current());
    ~NativeWindowHost() override;

    // The zone map reported to the application now.
    QVariantMap zone() const;
    // The title line's centre the application placed last, 0 before it did.
    qreal lineCenter() const { return _lineCenter; }
    // The system menu's items from the next time it opens on.
    void setMenuTexts(WindowMenuTexts texts) { _menuTexts = std::move(texts); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<QVariant> handle(MethodCall call);
    void pointerMoved(const QMouseEvent& event);
    bool pointerPressed(const QMouseEvent& event);
    // The edges a press at `at` would resize from: none while maximised or over a control that keeps its
    // presses (a scroll bar along the edge).
    Qt::Edges edgesAt(QPointF at) const;
    void pointerLeft();
    void setEdgeCursor(Qt::Edges edges);
    void startMove();
    void showSystemMenu();
    void toggleMaximized();
    // Sends "zone" when the report differs from the last one sent.
    void report();
    static QCoro::Task<> awaitAnswer(QCoro::Task<QVariant> answer);

    QPointer<QWidget> _window;
    MethodChannel _channel;
    ManualWindowDrag _manual;
    bool _attached = false;
    qreal _band = 56;
    qreal _lineCenter = 0;
    QString _hovered;
    QVariantMap _reported;
    bool _edgeCursor = false;
    // Where the left button went down last: a drag keeps the pointer there on the window.
    QPoint _pressedAt;
    WindowMenuTexts _menuTexts;
};

} // namespace qb
