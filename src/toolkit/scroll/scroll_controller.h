#pragma once

#include "toolkit/scope.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>

namespace qb {

class ScrollPosition;
class ScrollView;

// A handle on the offset of the one scroll view it is attached to: screens move the view through it and hear
// every change of the offset. It makes the view's position, so a subclass can make another kind.
class ScrollController : public QObject {
    Q_OBJECT
public:
    explicit ScrollController(double initialOffset = 0.0, QObject* parent = nullptr);
    ~ScrollController() override;

    double initialOffset() const { return _initialOffset; }
    bool hasClients() const;
    ScrollView* view() const;
    // The attached view's position, or none.
    ScrollPosition* position() const;
    double offset() const;

    void jumpTo(double pixels);
    void animateTo(double pixels, std::chrono::milliseconds duration, QEasingCurve curve);

    // A new position for a view; `oldPosition` is the one it replaces (the view changed controllers), or none.
    virtual std::unique_ptr<ScrollPosition> createPosition(const ScrollPosition* oldPosition);

Q_SIGNALS:
    // The offset moved, or the view laid out with other extents.
    void changed();
    void attachedChanged();

private:
    friend class ScrollView;
    void attach(ScrollView* view);
    void detach(ScrollView* view);

    double _initialOffset;
    QPointer<ScrollView> _view;
};

// Hands its controller to the first scroll view below it that has none of its own. The controller serves one
// view at a time: a second view below finds it taken and keeps its own.
class PrimaryScrollController : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "PrimaryScrollController";
    static constexpr ScopeReach reach = ScopeReach::frame;

    PrimaryScrollController(QWidget* host, ScrollController* controller);

    ScrollController* controller() const { return _controller; }

Q_SIGNALS:
    void controllerChanged();

private:
    QPointer<ScrollController> _controller;
};

} // namespace qb
