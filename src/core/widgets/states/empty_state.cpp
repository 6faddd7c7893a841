#include "core/widgets/states/empty_state.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/text_label.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/kit_icon.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qb {

namespace {

int columnHeight(const QWidget* block, int width)
{
    const QLayout* column = block->layout();
    return column->hasHeightForWidth() ? column->heightForWidth(width) : column->sizeHint().height();
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

EmptyState::EmptyState(Content content, QWidget* parent)
    : QWidget(parent), _destructive(content.destructive), _block(new QWidget(this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& theme) { applyTheme(theme); })
{
    auto* column = new QVBoxLayout(_block);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(0);
    if (content.illustration) {
        _picture = new StateIllustration(*content.illustration, _block);
    } else if (content.icon) {
        _icon = new KitIcon(*content.icon, 24, std::nullopt, _block);
        _picture = _icon;
    } else {
        _picture = new QWidget(_block);
    }
    _picture->setFixedSize(_picture->sizeHint().isValid() ? _picture->sizeHint() : QSize(24, 24));
    // The picture decorates the title, which says it all.
    hideFromAccessibility(_picture);
    column->addWidget(_picture, 0, Qt::AlignHCenter);
    column->addSpacing(content.illustration ? 24 : 16);
    _title = plainLabel(content.title, _block);
    column->addWidget(_title);
    column->addSpacing(8);
    _body = plainLabel(content.body, _block);
    column->addWidget(_body);
    if (content.action) {
        column->addSpacing(24);
        content.action->setParent(_block);
        column->addWidget(content.action, 0, Qt::AlignHCenter);
    }
    // The column asks again when a label or the action takes its styled size, also at a size of ours
    // that does not change.
    _block->installEventFilter(this);
}

void EmptyState::setTitle(const QString& title)
{
    _title->setText(title);
    updateGeometry();
    resizeEvent(nullptr);
}

void EmptyState::setBody(const QString& body)
{
    _body->setText(body);
    updateGeometry();
    resizeEvent(nullptr);
}

void EmptyState::applyTheme(const ThemeScope& theme)
{
    const TextTheme& text = AppThemeContext::textTheme(this);
    applyTextStyle(_title, text.titleMedium);
    applyTextStyle(_body, AppThemeContext::textMuted(this).bodyMedium);
    if (_icon) {
        const ColorScheme& scheme = theme.theme()->colorScheme;
        _icon->setColor(_destructive ? scheme.error : scheme.onSurfaceVariant.value_or(scheme.onSurface));
    }
    resizeEvent(nullptr);
}

QSize EmptyState::sizeHint() const
{
    const int width = std::min(maxWidth, _block->sizeHint().width());
    return QSize(width, columnHeight(_block, width));
}

bool EmptyState::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _block && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        resizeEvent(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

void EmptyState::resizeEvent(QResizeEvent*)
{
    const int width = std::min(maxWidth, this->width());
    const int height = columnHeight(_block, width);
    _block->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

} // namespace qb
