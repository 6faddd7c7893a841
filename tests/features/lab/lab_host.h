#pragma once

#include "features/lab/screens/lab_live_region.h"
#include "support/ui/screen/screen_host.h"

#include <QStringList>

namespace qb {

// A lab placed on its own, as wide as a settings column on a narrow window and tall enough that every
// part of it is on screen.
class LabHost : public ScreenHost {
protected:
    template <class Lab> Lab* openLab(Lab* lab, QSize size = QSize(400, 1900))
    {
        host.resize(size);
        open(lab);
        settle();
        return lab;
    }
    template <class W = QWidget> W* keyed(const char* key) const
    {
        return host.findChild<W*>(QString::fromLatin1(key));
    }
    // Whether `widget` shows, with every ancestor up to the host.
    bool shown(const QWidget* widget) const { return widget && widget->isVisibleTo(&host); }
    // Records what `region` announces from now on.
    void listen(LabLiveRegion* region)
    {
        QObject::connect(region, &LabLiveRegion::announced, &host,
                         [this](const QString& text) { announcements.append(text); });
    }

    QStringList announcements;
};

} // namespace qb
