#pragma once

#include "core/widgets/context_actions/context_menu_action.h"
#include "core/widgets/sheets/app_sheet_body.h"

#include <QList>
#include <optional>

namespace qb {

class ContextActionsGroup;

// The body of the actions sheet, 24 px inside the card: the title (when given) on one line, 16 px, then
// the actions as tiles.
class ContextActionsSheet : public AppSheetBody {
    Q_OBJECT
public:
    static constexpr qreal insets = 24;
    static constexpr int titleGap = 16;

    ContextActionsSheet(const std::optional<QString>& title, const QList<ContextMenuAction>& actions,
                        QWidget* parent = nullptr);

    // The title; none without one.
    QWidget* header() const { return _header; }
    ContextActionsGroup* group() const { return _group; }

private:
    struct Parts {
        QWidget* column;
        QWidget* header;
        ContextActionsGroup* group;
    };
    static Parts build(const std::optional<QString>& title, const QList<ContextMenuAction>& actions);
    ContextActionsSheet(Parts parts, QWidget* parent);

    QWidget* _header;
    ContextActionsGroup* _group;
};

} // namespace qb
