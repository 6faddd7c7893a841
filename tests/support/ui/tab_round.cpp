#include "support/ui/tab_round.h"

#include "desktop_kit/kit_modal_entry.h"
#include "support/ui/window_input.h"

#include <QApplication>

namespace qb {

QList<QWidget*> tabRound(WindowInput& input, int limit)
{
    QList<QWidget*> stops;
    for (int step = 0; step < limit; ++step) {
        input.key(Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (stops.contains(focused))
            break;
        if (!qobject_cast<KitModalEntry*>(focused))
            stops.append(focused);
    }
    return stops;
}

} // namespace qb
