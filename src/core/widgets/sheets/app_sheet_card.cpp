/*
 * Paints a themed surface and keeps a single content widget stretched over it. Size questions are
 * passed to the content, so whoever places the card gets the content's height for a given width. A
 * theme change only repaints.
 */
#include "core/widgets/sheets/app_sheet_card.h"

#include "core/app/theme/app_shapes.h"
#include "toolkit/overflow_layer.h"

#include <QPainter>

namespace qb {

AppSheetCard::AppSheetCard(QWidget* parent)
    : QWidget(parent), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    OverflowLayer::markClipBoundary(this);
}

void AppSheetCard::setContent(QWidget* content)
{
    // The earlier content is destroyed at once, so the new widget must be a different one and no
    // pointer to the old may be used afterwards.
    delete _content;
    _content = content;
    content->setParent(this);
    // Placed here because the card may already have its final size, in which case no resize event
    // would follow.
    content->setGeometry(rect());
    content->show();
    updateGeometry();
}

QSize AppSheetCard::sizeHint() const
{
    return _content ? _content->sizeHint() : QSize();
}

int AppSheetCard::heightForWidth(int width) const
{
    if (!_content)
        return 0;
    if (_content->hasHeightForWidth())
        return _content->heightForWidth(width);
    // A content without height-for-width still gets at least its minimum height.
    return std::max(_content->sizeHint().height(), _content->minimumHeight());
}

void AppSheetCard::resizeEvent(QResizeEvent*)
{
    if (_content)
        _content->setGeometry(rect());
}

void AppSheetCard::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    AppShapes::of(24, BorderSide{scheme.outlineVariant, 1})
        .paint(painter, QRectF(rect()), scheme.surfaceContainer.value_or(scheme.surface));
}

} // namespace qb
