/*
 * Stacks a heading and the given children in one scrolled column, and recomputes its margins from
 * the width and the view padding when either changes.
 */
#include "features/profile/screens/settings_body.h"

#include "features/profile/screens/settings_page_heading.h"

#include <QVBoxLayout>
#include <algorithm>

namespace qb {

namespace {

constexpr int kBelowEnd = 32;

} // namespace

SettingsBody::SettingsBody(QList<QWidget*> children, QWidget* parent)
    : ScrollView(AxisDirection::down, parent), _heading(new SettingsPageHeading),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { inset(); })
{
    auto* content = new QWidget;
    _column = new QVBoxLayout(content);
    _column->setSpacing(0);
    _column->addWidget(_heading);
    for (QWidget* child : std::as_const(children))
        _column->addWidget(child);
    // Takes up spare height, so a short page stays at the top.
    _column->addStretch();
    setContent(content);
    inset();
}

int SettingsBody::sideAt(int width)
{
    // At width 1000 each side gets (1000 - 640) / 2 = 180; at 400 the difference is negative, so
    // 16 wins.
    return std::max(minSide, (width - readableWidth) / 2);
}

void SettingsBody::resizeEvent(QResizeEvent* event)
{
    inset();
    ScrollView::resizeEvent(event);
}

void SettingsBody::inset()
{
    const int side = sideAt(width());
    _column->setContentsMargins(side, 0, side, int(ViewPaddingScope::of(this).bottom()) + kBelowEnd);
}

} // namespace qb
