#pragma once

#include <QWidget>
#include <chrono>
#include <optional>

namespace qb {

class TimedAnimation;

// Eases its height to its content's over `duration` (ease-out cubic), anchored at the top; the content is
// laid out at its own height and clipped while the box is shorter. Tiles, items and cross-fades place
// their children by hand and take no notice of a child's new hint (a text styled once shown, a busy
// loader, a cross-fade's new content): the box carries each such request up past them, so its height is
// never stale. It follows every widget below it, those made later too. The first height is taken at once.
class AnimatedSize : public QWidget {
    Q_OBJECT
public:
    AnimatedSize(QWidget* content, std::chrono::milliseconds duration, QWidget* parent = nullptr);

    QWidget* content() const { return _content; }
    bool animating() const { return _shown.has_value(); }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void watch(QWidget* widget);
    void relayout(QWidget* widget);
    void place();
    void retarget();
    int contentHeight(int width) const;

    QWidget* _content;
    TimedAnimation* _animation;
    std::optional<qreal> _shown;
    std::optional<int> _target;
};

} // namespace qb
