#include "core/widgets/context_actions/context_actions_sheet.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/context_actions/context_actions_group.h"
#include "core/widgets/context_actions/themed_text.h"

#include <QVBoxLayout>

namespace qb {

ContextActionsSheet::ContextActionsSheet(const std::optional<QString>& title, const QList<ContextMenuAction>& actions,
                                         QWidget* parent)
    : ContextActionsSheet(build(title, actions), parent)
{
}

ContextActionsSheet::ContextActionsSheet(Parts parts, QWidget* parent)
    : AppSheetBody(QMarginsF(insets, insets, insets, insets), parts.column, parent), _header(parts.header),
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
    if (title) {
        parts.header = themedText(*title, &AppThemeContext::textTheme, &TextTheme::titleMedium);
        rows->addWidget(parts.header);
        rows->addSpacing(titleGap);
    }
    rows->addWidget(parts.group);
    return parts;
}

} // namespace qb
