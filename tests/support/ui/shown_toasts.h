#pragma once

#include "desktop_kit/kit_toast.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"

#include <QStringList>

namespace qb {

// What the toasts above `from` say now, oldest first, each after its variant as written by plainToast and
// destructiveToast.
inline QStringList shownToasts(const QWidget* from)
{
    QStringList said;
    for (const ToastView* view : Toaster::of(from).views())
        said.append(QString::number(int(view->variant())) + QLatin1Char(' ') + view->accessibleText());
    return said;
}

inline QString plainToast(const QString& text)
{
    return QString::number(int(KitToast::Variant::plain)) + QLatin1Char(' ') + text;
}

inline QString destructiveToast(const QString& text)
{
    return QString::number(int(KitToast::Variant::destructive)) + QLatin1Char(' ') + text;
}

} // namespace qb
