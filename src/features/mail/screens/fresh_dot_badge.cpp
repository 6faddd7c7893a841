#include "features/mail/screens/fresh_dot_badge.h"

#include "core/widgets/layout/status_dot.h"

#include <QEvent>

namespace qb {

FreshDotBadge::FreshDotBadge(bool fresh, QWidget* child, QWidget* parent)
    : QWidget(parent), _fresh(fresh), _child(child), _dot(new StatusDot(Qt::transparent, Qt::transparent)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& scope) {
          const ColorScheme& scheme = scope.theme()->colorScheme;
          _dot->setColors(scheme.primary, scheme.surface);
      })
{
    _child->setParent(this);
    _dot->setParent(this);
    _dot->setVisible(_fresh);
    place();
}

void FreshDotBadge::setFresh(bool fresh)
{
    _fresh = fresh;
    _dot->setVisible(fresh);
}

QSize FreshDotBadge::sizeHint() const
{
    return _child->sizeHint() + QSize(reach, reach);
}

void FreshDotBadge::resizeEvent(QResizeEvent*)
{
    place();
}

void FreshDotBadge::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        place();
    QWidget::changeEvent(event);
}

void FreshDotBadge::place()
{
    const QSize child = _child->sizeHint();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    _child->setGeometry(rtl ? reach : 0, reach, child.width(), child.height());
    // The dot's outer corner lies `reach` beyond the child's top end corner.
    const int dotLeft = rtl ? 0 : reach + child.width() - StatusDot::diameter;
    _dot->move(dotLeft, 0);
    _dot->raise();
}

} // namespace qb
