/*
 * Places a title and a value by hand, on one row or in a column, and reports a height that fits
 * the choice. stackedAt() makes that choice for both heightForWidth() and relayout(), so the
 * height asked for and the placement agree at a given width. A new text, size, text scale or kit
 * theme leads back to relayout(). An empty value is hidden and takes no gap.
 */
#include "features/profile/screens/titled_value.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "desktop_kit/kit_item.h"

#include <QFontMetricsF>
#include <QtMath>

namespace qb {

TitledValue::TitledValue(const QString& title, const QString& value, KitText::StyleOf titleStyle, QWidget* parent)
    : QWidget(parent), _title(KitItem::titleText(title)), _value(new KitText(value, {}, this)),
      _scale(this, &ViewPaddingScope::textScalerChanged, [this](ViewPaddingScope&) { relayout(); })
{
    _title->setParent(this);
    if (titleStyle)
        _title->setStyle(std::move(titleStyle));
    _value->setStyle([this](const KitTheme&) { return AppThemeContext::textMuted(this).bodyMedium; });
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TitledValue::setTitle(const QString& title)
{
    _title->setText(title);
    relayout();
}

void TitledValue::setValue(const QString& value)
{
    _value->setText(value);
    relayout();
}

double TitledValue::widthOf(const KitText* text) const
{
    const std::optional<TextStyle> style = text->resolvedStyle();
    // An unresolved style measures as zero, which leans towards one row; the relayout queued by
    // the theme link measures again.
    if (!style || text->text().isEmpty())
        return 0;
    const double scale = ViewPaddingScope::mediaOf(this).textScaler.factor;
    return QFontMetricsF(style->font(scale)).horizontalAdvance(text->text());
}

bool TitledValue::stackedAt(int width) const
{
    if (_value->text().isEmpty())
        return false;
    // An exact fit stays on one row: a title of 120 and a value of 80 need 216, so they stack only
    // from 215 down.
    return widthOf(_title) + gap + widthOf(_value) > width;
}

QSize TitledValue::sizeHint() const
{
    const QSize title = _title->sizeHint();
    if (_value->text().isEmpty())
        return title;
    const QSize value = _value->sizeHint();
    return {title.width() + gap + value.width(), std::max(title.height(), value.height())};
}

QSize TitledValue::minimumSizeHint() const
{
    // Nothing fits in zero width, so with a value this is the stacked height, the taller of the
    // two shapes.
    return {0, heightForWidth(0)};
}

int TitledValue::heightForWidth(int width) const
{
    const int title = _title->sizeHint().height();
    if (_value->text().isEmpty())
        return title;
    const int value = _value->sizeHint().height();
    return stackedAt(width) ? title + stackGap + value : std::max(title, value);
}

void TitledValue::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TitledValue::relayout()
{
    // Tells the parent layout that the hints may have changed, since a new text or scale can
    // switch between row and column.
    updateGeometry();
    const int w = width();
    const int title = _title->sizeHint().height();
    const bool hasValue = !_value->text().isEmpty();
    _value->setVisible(hasValue);
    if (!hasValue) {
        _title->setGeometry(0, (height() - title) / 2, w, title);
        return;
    }
    const int value = _value->sizeHint().height();
    if (stackedAt(w)) {
        _title->setGeometry(0, 0, w, title);
        _value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        _value->setGeometry(0, title + stackGap, w, value);
        return;
    }
    // Rounded up so the value does not lose a fraction of a pixel: 80.3 takes 81, and the title
    // gets what is left after the gap.
    const int valueWidth = qCeil(widthOf(_value));
    _title->setGeometry(0, (height() - title) / 2, std::max(0, w - gap - valueWidth), title);
    _value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _value->setGeometry(w - valueWidth, (height() - value) / 2, valueWidth, value);
}

} // namespace qb
