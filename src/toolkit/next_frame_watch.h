#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

namespace qb {

// Runs `then` on the turn after a window has painted its next frame: once it has handled an update request,
// or the expose that paints it as it maps. For work a screen's first frame need not wait for.
class NextFrameWatch : public QObject {
public:
    NextFrameWatch(QObject* owner, std::function<void()> then);

    // Waits on `window`'s next frame; a watch of another window ends. Nothing when it already waits on it.
    void watch(QWidget* window);
    bool watching() const { return _window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchHandle();
    void stop();

    std::function<void()> _then;
    QPointer<QWidget> _window;
    QPointer<QWindow> _handle;
};

} // namespace qb
