#include "toolkit/last_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace qb {

namespace {

enum class Kind { none, key, pointer };

struct WindowRecord {
    QPointer<QWidget> window;
    Kind kind = Kind::none;
    QPointer<QWidget> control;
};

struct Listener {
    QPointer<QObject> context;
    std::function<void(QWidget*)> turned;
};

class InputWatch : public QObject {
public:
    using QObject::QObject;

    const WindowRecord* recordOf(const QWidget* widget) const
    {
        const QWidget* window = widget ? widget->window() : nullptr;
        for (const WindowRecord& record : _records) {
            if (window && record.window == window)
                return &record;
        }
        return nullptr;
    }

    void note(QWidget* window, Kind kind, QWidget* control)
    {
        if (!window)
            return;
        std::erase_if(_records, [](const WindowRecord& record) { return record.window.isNull(); });
        auto record = std::find_if(_records.begin(), _records.end(),
                                   [window](const WindowRecord& each) { return each.window == window; });
        if (record == _records.end())
            record = _records.insert(_records.end(), WindowRecord{window, Kind::none, nullptr});
        const bool turned = record->kind != kind;
        record->kind = kind;
        record->control = control;
        if (turned)
            tell(window);
    }

    void listen(QObject* context, std::function<void(QWidget*)> turned)
    {
        _listeners.push_back({context, std::move(turned)});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // A modifier alone is part of a pointer's gesture (Shift with the wheel), no move of the keyboard's.
            if (!isModifier(static_cast<QKeyEvent*>(event)->key()))
                note(windowOf(watched), Kind::key, nullptr);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            // Heard first as the window system's window gets it, before a click focuses the widget under the
            // pointer; the control is told on release.
            note(windowOf(watched), Kind::pointer, nullptr);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool isModifier(int key)
    {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
               key == Qt::Key_AltGr;
    }

    static QWidget* windowOf(QObject* watched)
    {
        if (watched->isWidgetType())
            return static_cast<QWidget*>(watched)->window();
        if (!watched->isWindowType())
            return nullptr;
        const QWindow* handle = static_cast<QWindow*>(watched);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowHandle() == handle)
                return window;
        }
        return nullptr;
    }

    void tell(QWidget* window)
    {
        std::erase_if(_listeners, [](const Listener& listener) { return listener.context.isNull(); });
        // A copy: a listener may add another.
        const std::vector<Listener> listeners = _listeners;
        for (const Listener& listener : listeners) {
            if (listener.context && window)
                listener.turned(window);
        }
    }

    std::vector<WindowRecord> _records;
    std::vector<Listener> _listeners;
};

InputWatch* watcher()
{
    static QPointer<InputWatch> watch;
    if (!watch && qApp) {
        watch = new InputWatch(qApp);
        qApp->installEventFilter(watch);
    }
    return watch;
}

Kind kindIn(const QWidget* widget)
{
    const InputWatch* watch = watcher();
    const WindowRecord* record = watch ? watch->recordOf(widget) : nullptr;
    return record ? record->kind : Kind::none;
}

} // namespace

void LastInput::watch()
{
    watcher();
}

bool LastInput::byKey(const QWidget* widget)
{
    return kindIn(widget) == Kind::key;
}

bool LastInput::byPointer(const QWidget* widget)
{
    return kindIn(widget) == Kind::pointer;
}

QWidget* LastInput::pointerControl(const QWidget* widget)
{
    const InputWatch* watch = watcher();
    const WindowRecord* record = watch ? watch->recordOf(widget) : nullptr;
    if (!record || record->kind != Kind::pointer || !record->control)
        return nullptr;
    return record->control;
}

void LastInput::pointerActivated(QWidget* control)
{
    if (InputWatch* watch = watcher())
        watch->note(control->window(), Kind::pointer, control);
}

void LastInput::onTurn(QObject* context, std::function<void(QWidget* window)> turned)
{
    if (InputWatch* watch = watcher())
        watch->listen(context, std::move(turned));
}

} // namespace qb
