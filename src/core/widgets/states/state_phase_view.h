#pragma once

#include "core/widgets/states/state_phase.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace qb {

class StateCrossfade;

// The body of a screen by its state's phase: the loader while the first load runs, the error state
// whose retry runs the screen's retry, the empty state, or the content, each made when its phase comes
// and cross-faded to from the one before. The same phase again keeps its child. Its size follows the
// child's: a new phase, or a child whose size changes, asks the layout around it again.
class StatePhaseView : public QWidget {
    Q_OBJECT
public:
    struct Children {
        // The content and the empty state, made anew each time their phase comes.
        std::function<QWidget*()> content;
        std::function<QWidget*()> empty;
        // The error state's texts, read when it is made and on each language change.
        std::function<QString()> failureTitle;
        std::function<QString()> retryLabel;
        std::function<void()> retry;
    };

    explicit StatePhaseView(Children children, StatePhase phase = StatePhase::loading, QWidget* parent = nullptr);

    void setPhase(StatePhase phase);
    StatePhase phase() const { return _phase; }
    // The child of the current phase.
    QWidget* child() const;
    StateCrossfade& crossfade() const { return *_crossfade; }

    QSize sizeHint() const override;
    // A child that wraps (a hint of more lines) makes the view taller rather than its neighbours shorter.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* make(StatePhase phase) const;

    Children _children;
    StatePhase _phase;
    StateCrossfade* _crossfade;
};

} // namespace qb
