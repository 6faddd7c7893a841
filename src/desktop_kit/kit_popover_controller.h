#pragma once

#include <QObject>

namespace qb {

// Opens and closes a popover from the outside; the popover reports its own closing (outside press,
// Escape, its target hidden) back here, so isOpen() is always what is shown.
class KitPopoverController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isOpen() const { return _open; }
    void show() { setOpen(true); }
    void hide() { setOpen(false); }
    void toggle() { setOpen(!_open); }

Q_SIGNALS:
    void openChanged(bool open);

private:
    void setOpen(bool open)
    {
        if (open == _open)
            return;
        _open = open;
        Q_EMIT openChanged(open);
    }

    bool _open = false;
};

} // namespace qb
