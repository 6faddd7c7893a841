#pragma once

#include <QWidget>

namespace qb {

// The Apple logo of the sign-in button, from the vector asset compiled into the sign-in feature, in a
// square box of `side` logical pixels, in #0A0A0A.
class AppleMark : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* asset = ":/auth/marks/apple_mark.svg";

    explicit AppleMark(qreal side = 24, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal _side;
};

} // namespace qb
