#pragma once

#include "desktop_kit/kit_toast.h"
#include "toolkit/scope.h"

#include <QList>
#include <memory>

namespace qb {

class OverlayHost;
class ToastView;

// The frame's toasts: shown on its overlay, stacked at the kit's place (the newest nearest the corner),
// each announced to assistive technology as a live region.
class Toaster : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "Toaster";
    // Where toasts stack: the bottom-right corner, this far from both edges, this far apart.
    static constexpr Qt::Corner corner = Qt::BottomRightCorner;
    static constexpr int edgeMargin = 16;
    static constexpr int spacing = 8;

    explicit Toaster(QWidget* host);
    ~Toaster() override;

    // The toaster above `from`; raises the scope error naming it when there is none.
    static Toaster& of(const QWidget* from);

    std::shared_ptr<ToastEntry> show(KitToast toast);
    // The toasts shown now, oldest first.
    QList<ToastView*> views() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restack();

    QList<std::shared_ptr<ToastEntry>> _entries;
};

} // namespace qb
