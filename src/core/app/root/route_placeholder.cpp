#include "core/app/root/route_placeholder.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qb {

RoutePlaceholder::RoutePlaceholder(const QString& routeName, QWidget* parent)
    : QWidget(parent), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    setObjectName(routeName);
    setAutoFillBackground(true);
    auto* label = new QLabel(routeName, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    label->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    setAccessibleName(routeName);
}

void RoutePlaceholder::paintEvent(QPaintEvent*)
{
    if (const ThemeScope* theme = _theme.get())
        QPainter(this).fillRect(rect(), theme->theme()->scaffoldBackgroundColor);
}

} // namespace qb
