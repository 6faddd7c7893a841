#pragma once

#include "toolkit/timed_animation.h"
#include <QPointer>
#include <QWidget>
#include <chrono>

namespace qb {

// A box whose height follows its content's over 300 ms with ease-out cubic, the content pinned to the top
// and clipped while the box is shorter; while it is not on screen it follows at once. Without content the
// box closes to nothing.
class SizeReveal : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds duration{300};

    explicit SizeReveal(QWidget* parent = nullptr);

    // Takes the new content (or none); the old content goes at once, the height eases to the new one.
    void setContent(QWidget* content);
    // Stands at the content's height at once, as a new box would.
    void settle();
    QWidget* content() const { return _content; }
    double shownHeight() const { return _shown; }
    int targetHeight() const { return _target; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentHeight() const;
    void retarget();
    void placeContent();

    QPointer<QWidget> _content;
    double _shown = 0;
    int _target = 0;
    TimedAnimation _animation;
};

} // namespace qb
