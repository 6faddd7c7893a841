#include "toolkit/last_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace qb {

namespace {

class InputWatch : public QObject {
public:
    using QObject::QObject;

    QPointer<QWidget> pointerWindow;
    QPointer<QWidget> control;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // A modifier alone is part of a pointer's gesture (Shift with the wheel), no move of the keyboard's.
            if (!isModifier(static_cast<QKeyEvent*>(event)->key())) {
                pointerWindow = nullptr;
                control = nullptr;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            // The window hears it before the widget under the pointer: the control is told on release.
            if (watched->isWidgetType()) {
                pointerWindow = static_cast<QWidget*>(watched)->window();
                control = nullptr;
            }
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

} // namespace

void LastInput::watch()
{
    watcher();
}

bool LastInput::byPointer(const QWidget* widget)
{
    const InputWatch* watch = watcher();
    return widget && watch && watch->pointerWindow && watch->pointerWindow == widget->window();
}

QWidget* LastInput::pointerControl(const QWidget* widget)
{
    const InputWatch* watch = watcher();
    if (!byPointer(widget) || !watch->control || watch->control->window() != widget->window())
        return nullptr;
    return watch->control;
}

void LastInput::pointerActivated(QWidget* control)
{
    if (InputWatch* watch = watcher()) {
        watch->pointerWindow = control->window();
        watch->control = control;
    }
}

} // namespace qb
