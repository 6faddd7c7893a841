#include "morph_demo_view.h"

#include <QPainter>

namespace qb {

namespace {
constexpr double side = 40;
constexpr double radius = 16;
constexpr double k = 10;
constexpr double cell = 3;
} // namespace

MorphDemoView::MorphDemoView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(200, 100);
}

void MorphDemoView::setGap(double gap)
{
    _gap = gap;
    update();
}

void MorphDemoView::paintEvent(QPaintEvent*)
{
    // The pair stays centred as the gap changes.
    const double left = (width() - 2 * side - _gap) / 2;
    const double top = (height() - side) / 2;
    const LiquidField field{
        {{QRectF(left, top, side, side), radius}, {QRectF(left + side + _gap, top, side, side), radius}}, k};
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xfa, 0xf7, 0xf2));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(_tracer.trace(field, cell), QColor(0x2b, 0x2f, 0x3a));
}

} // namespace qb
