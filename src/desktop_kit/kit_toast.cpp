#include "desktop_kit/kit_toast.h"

#include "desktop_kit/toast_view.h"

namespace qb {

ToastEntry::ToastEntry(ToastView* view) : _view(view)
{
    connect(view, &QObject::destroyed, this, &ToastEntry::markGone);
}

ToastView* ToastEntry::view() const
{
    return _view;
}

void ToastEntry::dismiss()
{
    if (_gone)
        return;
    // The view leaves the overlay; the entry is gone now, not when the view is finally deleted.
    if (_view)
        _view->deleteLater();
    markGone();
}

void ToastEntry::markGone()
{
    if (_gone)
        return;
    _gone = true;
    Q_EMIT gone();
}

} // namespace qb
