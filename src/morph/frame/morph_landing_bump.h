#pragma once

#include <QPointF>
#include <QRectF>

namespace qb {

// How a landing piece is pushed and stretched at the flight controller's value.
struct MorphLandingBump {
    QPointF offset;
    double scaleX = 1;
    double scaleY = 1;
};

// Pushes against the impact axis by value × distance (along it when the spring swings below 0), and
// stretches along the axis' dominant direction by 1 + amount × value while squashing across it by
// 0.45 of that. An axis shorter than 1 counts as straight down.
MorphLandingBump morphLandingBump(QPointF axis, double distance, double amount, double value);

// The rectangle bumped with the skin pieces' distance 140 and amount 0.6, about its own centre.
QRectF morphBumpedRect(const QRectF& rect, QPointF axis, double value);

} // namespace qb
