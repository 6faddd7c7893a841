#pragma once

#include <QAbstractAnimation>
#include <chrono>

namespace qb {

// One tick per animation frame while running, on Qt's unified animation timer. A stopped ticker is not
// registered with the timer, so an idle one costs nothing; owners stop theirs at rest.
class Ticker : public QAbstractAnimation {
    Q_OBJECT
public:
    explicit Ticker(QObject* parent = nullptr);

    int duration() const override { return -1; }

Q_SIGNALS:
    // Time since start() of this run.
    void tick(std::chrono::milliseconds elapsed);

protected:
    void updateCurrentTime(int ms) override;
};

} // namespace qb
