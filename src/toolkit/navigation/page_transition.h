#pragma once

#include <QPixmap>
#include <chrono>

class QPainter;

namespace qb {

// How a navigator moves from one top page to the next, painted over snapshots of both.
class PageTransition {
public:
    virtual ~PageTransition() = default;
    // Zero: the new page shows at once.
    virtual std::chrono::milliseconds duration() const = 0;
    // t runs from 0 to 1; `forward` is a push, otherwise a pop.
    virtual void paint(QPainter& painter, const QPixmap& from, const QPixmap& to, double t, bool forward) const = 0;
};

// The desktop zoom: the entering page grows from slightly smaller and fades in while the leaving one
// grows a little and fades out; a pop runs it backwards.
class ZoomPageTransition : public PageTransition {
public:
    std::chrono::milliseconds duration() const override { return std::chrono::milliseconds(300); }
    void paint(QPainter& painter, const QPixmap& from, const QPixmap& to, double t, bool forward) const override;
};

class NoTransitionDelegate : public PageTransition {
public:
    std::chrono::milliseconds duration() const override { return std::chrono::milliseconds(0); }
    void paint(QPainter&, const QPixmap&, const QPixmap&, double, bool) const override {}
};

} // namespace qb
