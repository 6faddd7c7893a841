/*
 * Flattens the accessibility tree under a widget into a list, depth first with each parent before
 * its children, and finds one object's node in that list. Each lookup walks the tree again, so it
 * reads the state at the time of the call.
 */
#include "support/ui/accessible_nodes.h"

#include <QAccessibleActionInterface>
#include <QWidget>

namespace qb {

namespace {

void collect(QAccessibleInterface* node, QList<AccessibleNode>& into)
{
    // Returning before the loop is what leaves out the whole subtree of an invisible node.
    if (!node || node->state().invisible)
        return;
    // Null for a node that offers no actions, which then gets an empty list.
    QAccessibleActionInterface* actions = node->actionInterface();
    into.append({.object = node->object(),
                 .role = node->role(),
                 .name = node->text(QAccessible::Name),
                 .description = node->text(QAccessible::Description),
                 .value = node->text(QAccessible::Value),
                 .state = node->state(),
                 .actions = actions ? actions->actionNames() : QStringList()});
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), into);
}

} // namespace

QList<AccessibleNode> shownAccessibleNodes(QWidget* root)
{
    QList<AccessibleNode> nodes;
    collect(QAccessible::queryAccessibleInterface(root), nodes);
    return nodes;
}

AccessibleNode accessibleNodeOf(QWidget* root, const QObject* object)
{
    for (const AccessibleNode& node : shownAccessibleNodes(root)) {
        if (node.object == object)
            return node;
    }
    return {};
}

} // namespace qb
