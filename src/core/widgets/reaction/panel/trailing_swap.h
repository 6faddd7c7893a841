#pragma once

#include "toolkit/timed_animation.h"
#include <QHash>
#include <QWidget>
#include <chrono>

namespace qb {

// Cross-fades between keyed views that share one box: the incoming view fades in with ease-out cubic while
// the outgoing one fades out with ease-in cubic and no longer takes input.
class TrailingSwap : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds duration{150};

    explicit TrailingSwap(QWidget* parent = nullptr);

    // The swap takes the view.
    void addView(const QString& key, QWidget* view);
    // Shows the view of `key`; the first call shows it at once, as does `animated` false.
    void showView(const QString& key, bool animated = true);
    const QString& key() const { return _key; }
    // The view of `key`, or none before the first is shown.
    QWidget* shownView() const { return _views.value(_key); }
    bool isSwapping() const { return _fade.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(double t);

    QHash<QString, QWidget*> _views;
    QString _key;
    QString _leaving;
    TimedAnimation _fade;
};

} // namespace qb
