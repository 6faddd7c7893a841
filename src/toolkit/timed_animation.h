#pragma once

#include <QVariantAnimation>

namespace qb {

// A fixed-duration animation that follows reduced motion: started while it is on, or running when it is
// turned on, the animation reaches its end value and finishes in that same frame. An endless loop has no
// end to reach; its owner decides how it stands still.
class TimedAnimation : public QVariantAnimation {
    Q_OBJECT
public:
    explicit TimedAnimation(QObject* parent = nullptr);

protected:
    void updateState(State newState, State oldState) override;

private:
    void finishNow();
};

} // namespace qb
