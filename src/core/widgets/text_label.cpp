#include "core/widgets/text_label.h"

#include "toolkit/text_style.h"

#include <QLabel>

namespace qb {

QLabel* plainTextLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void applyTextStyle(QLabel* label, const TextStyle& style)
{
    label->setFont(style.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color.value_or(palette.color(QPalette::WindowText)));
    label->setPalette(palette);
}

} // namespace qb
