#include "support/ui/tab_round.h"

#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_modal_entry.h"
#include "desktop_kit/text_area_editor.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/window_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>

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

QStringList stopsShowingNothing(WindowInput& input, const std::function<bool(QWidget*)>& past, int limit)
{
    QStringList unseen;
    for (int step = 0; step < limit; ++step) {
        input.key(Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || past(focused))
            return unseen;
        const bool editor = qobject_cast<QLineEdit*>(focused) || qobject_cast<TextAreaEditor*>(focused) ||
                            qobject_cast<QTextEdit*>(focused);
        if (!editor && !qobject_cast<KitModalEntry*>(focused) && !KeyboardFocus::shownOn(focused))
            unseen.append(
                QStringLiteral("%1 \"%2\"")
                    .arg(focused->metaObject()->className(), accessibleNodeOf(focused->window(), focused).name));
    }
    return unseen;
}

} // namespace qb
