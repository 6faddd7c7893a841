#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace qb {

// One node of the accessibility tree as assistive technology reads it.
struct AccessibleNode {
    QObject* object = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QString value;
    QAccessible::State state;
    QStringList actions;
};

// The nodes below `root` (itself included) that assistive technology is shown: an invisible node and
// everything inside it are absent.
QList<AccessibleNode> shownAccessibleNodes(QWidget* root);
// The shown node of `object`; a node without an object when it is absent.
AccessibleNode accessibleNodeOf(QWidget* root, const QObject* object);

} // namespace qb
