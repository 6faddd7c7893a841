#pragma once

#include "morph/liquid_field/liquid_tracer.h"

#include <QWidget>

namespace qb {

// Two 40 × 40 pieces of radius 16 side by side, traced as one liquid surface (k 10, cell 3).
class MorphDemoView : public QWidget {
    Q_OBJECT
public:
    explicit MorphDemoView(QWidget* parent = nullptr);

    void setGap(double gap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LiquidTracer _tracer;
    double _gap = 12;
};

} // namespace qb
