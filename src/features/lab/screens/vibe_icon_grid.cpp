/*
 * Fits a fixed set of icon cells into two or three equal columns. The constructor builds the cells
 * without a width; `relayout` gives them one on each resize and when the text scale changes. The
 * wrapping layout then breaks the rows by itself, because the widths leave room for exactly the
 * chosen number of cells and gaps.
 */
#include "features/lab/screens/vibe_icon_grid.h"

#include "core/widgets/search/wrapping_run_layout.h"
#include "core/widgets/vibe/vibe_icon.h"
#include "core/widgets/vibe/vibe_mark.h"

#include <QVBoxLayout>

namespace qb {

namespace {

constexpr Vibe kGridVibes[] = {Vibe::sadness, Vibe::peacefulness, Vibe::tenderness,
                               Vibe::joy,     Vibe::power,        Vibe::tension};
constexpr int kIconMarkGap = 6;

} // namespace

VibeIconGrid::VibeIconGrid(QWidget* parent)
    : QWidget(parent), _scale(this, &ViewPaddingScope::textScalerChanged, [this](ViewPaddingScope&) { relayout(); })
{
    setObjectName(QStringLiteral("vibe-lab-grid"));
    auto* wrap = new WrappingRunLayout(gap, this);
    for (const Vibe vibe : kGridVibes) {
        auto* cell = new QWidget;
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kIconMarkGap);
        column->addWidget(new VibeIcon(vibe, iconSize), 0, Qt::AlignHCenter);
        column->addWidget(new VibeMark(vibe), 0, Qt::AlignHCenter);
        wrap->addWidget(cell);
        _cells.append(cell);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height depends on how many rows the width allows, so parent layouts must ask for it by
    // width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int VibeIconGrid::columnsFor(double width, double textScale)
{
    // Larger text needs more room, so the width is divided by the scale first: 400 at scale 1
    // gives three columns, but at 1.3 it counts as about 307 and gives two. A scale of zero or
    // less is read as 1.
    return width / (textScale > 0 ? textScale : 1) >= threeColumnWidth ? 3 : 2;
}

void VibeIconGrid::resizeEvent(QResizeEvent*)
{
    relayout();
}

void VibeIconGrid::relayout()
{
    const int available = width();
    _columns = columnsFor(available, ViewPaddingScope::mediaOf(this).textScaler.factor);
    // Rounded down, so the last cell of a row never wraps for a pixel.
    const int cellWidth = std::max(0, (available - (_columns - 1) * gap) / _columns);
    // Stops the pass when a resize leaves the cells as they are. The initial -1 lets even a first
    // width of 0 through.
    if (cellWidth == _cellWidth)
        return;
    _cellWidth = cellWidth;
    for (QWidget* cell : _cells)
        cell->setFixedWidth(cellWidth);
    layout()->invalidate();
    updateGeometry();
}

} // namespace qb
