#include "desktop_kit/focus_after_pointer.h"

#include "desktop_kit/focus_hand_over.h"
#include "toolkit/last_input.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>

namespace qb {

namespace {

class FocusWatch : public QObject {
public:
    explicit FocusWatch(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusWatch::changed);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Heard before the change is told, also for a change made inside another's focus-in.
        if (event->type() == QEvent::FocusIn)
            _reason = static_cast<QFocusEvent*>(event)->reason();
        return false;
    }

private:
    void changed(QWidget* old, QWidget* now)
    {
        // Qt's own move on is a Tab; a click on a control gives it the focus as a click does.
        if (!old || !now || (_reason != Qt::TabFocusReason && _reason != Qt::BacktabFocusReason))
            return;
        if (!LastInput::byPointer(now) || FocusHandOver::canTake(old))
            return;
        QWidget* page = FocusHandOver::pageOf(old);
        if (!page || page == now || page->isAncestorOf(now))
            return;
        FocusHandOver(old, page).to();
    }

    Qt::FocusReason _reason = Qt::OtherFocusReason;
};

} // namespace

void FocusAfterPointer::watch()
{
    static QPointer<FocusWatch> watch;
    if (!watch && qApp) {
        watch = new FocusWatch(qApp);
        qApp->installEventFilter(watch);
    }
}

} // namespace qb
