/*
 * Builds the sheet's widgets before the base class is constructed: the public constructor runs the
 * static build and delegates to the private one, which passes the column to AppSheetBody and keeps
 * the header and group pointers.
 */
#include "core/widgets/context_actions/context_actions_sheet.h"

#include "core/widgets/context_actions/context_actions_group.h"
#include "core/widgets/sheets/sheet_card_header.h"

#include <QVBoxLayout>

namespace qb {

ContextActionsSheet::ContextActionsSheet(const std::optional<QString>& title, const QList<ContextMenuAction>& actions,
                                         QWidget* parent)
    : ContextActionsSheet(build(title, actions), parent)
{
}

ContextActionsSheet::ContextActionsSheet(Parts parts, QWidget* parent)
    : AppSheetBody(false, QMarginsF(insets, insets, insets, insets), parts.column, parent), _header(parts.header),
      _group(parts.group)
{
}

ContextActionsSheet::Parts ContextActionsSheet::build(const std::optional<QString>& title,
                                                      const QList<ContextMenuAction>& actions)
{
    Parts parts{new QWidget, nullptr, new ContextActionsGroup(actions)};
    auto* rows = new QVBoxLayout(parts.column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // A title that is present but empty still gets its header and gap. With nullopt both are left
    // out and header() returns null.
    if (title) {
        parts.header = new SheetCardHeader(*title, std::nullopt, false);
        rows->addWidget(parts.header);
        rows->addSpacing(titleGap);
    }
    rows->addWidget(parts.group);
    return parts;
}

} // namespace qb
