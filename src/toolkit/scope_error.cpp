/*
 * Turns a failed scope lookup into a ScopeError whose text names the wanted scope, the widget that
 * asked and the chain of parents above it.
 */
#include "toolkit/scope_error.h"

#include <QMetaObject>
#include <QStringList>
#include <QWidget>

namespace qb {

namespace {

QString typeName(const QWidget* widget)
{
    // Only classes with Q_OBJECT have a name of their own here; a widget without it shows as its
    // nearest base that has one.
    const QString name = QString::fromLatin1(widget->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

QString describe(const QWidget* widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() ? typeName(widget) : QStringLiteral("%1#%2").arg(typeName(widget), name);
}

QString ownershipChain(const QWidget* widget)
{
    QStringList chain;
    // Starts at the widget itself and follows parents only, so an opener the lookup went through
    // is not listed.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        chain.append(describe(w));
    return chain.join(QStringLiteral(" \u2190 "));
}

} // namespace

// The base is initialized before the members, so text is copied for what() before it is moved
// from.
ScopeError::ScopeError(QString summary, QString text)
    : std::logic_error(text.toStdString()), _summary(std::move(summary)), _text(std::move(text))
{
}

void throwScopeError(const QWidget* from, const QString& scopeName)
{
    // Only the first letter is raised: "mail" gives "MailScope".
    const QString word = scopeName.left(1).toUpper() + scopeName.mid(1) + QStringLiteral("Scope");
    const QString summary = QStringLiteral("No %1 widget ancestor found.").arg(word);
    const QStringList parts{
        summary,
        QStringLiteral("%1 widgets require a %2 widget ancestor.").arg(typeName(from), word),
        QStringLiteral("The specific widget that could not find a %1 ancestor was:\n  %2").arg(word, describe(from)),
        QStringLiteral("The ownership chain for the affected widget is: \"%1\"").arg(ownershipChain(from)),
    };
    throw ScopeError(summary, parts.join(QLatin1Char('\n')));
}

} // namespace qb
