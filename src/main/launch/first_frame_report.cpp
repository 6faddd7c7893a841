#include "main/launch/first_frame_report.h"

#include "features/shell/screens/shell_ui.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace qb {

FirstFrameReport::FirstFrameReport(QWidget* window, std::function<bool()> shown, std::function<void()> report)
    : QObject(window), _window(window), _shown(std::move(shown)), _report(std::move(report))
{
    window->installEventFilter(this);
    if (QWindow* handle = window->windowHandle())
        handle->installEventFilter(this);
}

void FirstFrameReport::ofTheShellIfAsked(QWidget* window)
{
    if (!qEnvironmentVariableIsSet(variable))
        return;
    new FirstFrameReport(
        window,
        [window] {
            const auto* shell = window->findChild<ShellUI*>();
            return shell && shell->isVisible();
        },
        [] {
            std::fputs("first-paint\n", stdout);
            std::fflush(stdout);
        });
}

bool FirstFrameReport::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (_reported)
        return false;
    // The native window is made as the widget first shows, before it maps.
    if (watched == _window && type == QEvent::Show) {
        if (QWindow* handle = _window->windowHandle())
            handle->installEventFilter(this);
        return false;
    }
    const bool frame = (watched == _window && type == QEvent::UpdateRequest) ||
                       (type == QEvent::Expose && watched == _window->windowHandle());
    if (!frame || !_shown())
        return false;
    // The frame is painted and flushed inside the handler: it runs here, and the report follows it.
    const bool handled = static_cast<QObject*>(watched)->event(event);
    // A window that has not mapped yet drops the frame; its expose draws it.
    if (_window->testAttribute(Qt::WA_Mapped)) {
        _reported = true;
        _report();
        deleteLater();
    }
    return handled;
}

} // namespace qb
