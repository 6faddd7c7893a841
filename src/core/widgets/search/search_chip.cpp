#include "core/widgets/search/search_chip.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_popover_menu.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qb {

namespace {

constexpr char32_t kCross = 57778;
constexpr char32_t kChevron = 57453;
constexpr char32_t kCheck = 57452;

void styleLabel(QLabel* label, const TextStyle& style)
{
    label->setFont(style.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color.value_or(Qt::black));
    label->setPalette(palette);
}

QWidget* padded(QWidget* child, int margin)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(0);
    row->addWidget(child);
    return box;
}

} // namespace

SearchChip::SearchChip(SearchOperator op, QWidget* parent)
    : QWidget(parent), _controller(new TextFieldController({}, this)), _row(new QHBoxLayout(this)),
      _prefix(new QLabel(SearchOperatorX::prefix(op))), _cross(new KitIcon(kCross, 16)),
      _remove(new TappableArea({}, padded(_cross, 4), 4)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& scope) { applyTheme(scope); })
{
    setFixedHeight(height);
    _prefix->setTextFormat(Qt::PlainText);
    _row->setContentsMargins(8, 0, 2, 0);
    _row->setSpacing(0);
    _row->setSizeConstraint(QLayout::SetMinimumSize);
    _row->addWidget(_prefix);
    _row->addWidget(_remove);
}

void SearchChip::addBody(QWidget* body, int gapBefore)
{
    const int at = _row->indexOf(_remove);
    _row->insertWidget(at, body);
    _row->insertSpacing(at, gapBefore);
}

void SearchChip::applyTheme(const ThemeScope& scope)
{
    styleLabel(_prefix, AppThemeContext::textMuted(this).bodySmall);
    _cross->setColor(scope.theme()->colorScheme.onSurfaceVariant);
    update();
}

void SearchChip::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    QPainter painter(this);
    AppShapes::of(8).paint(painter, rect(), scheme.surfaceContainer.value_or(scheme.surfaceContainerLow));
}

EditableSearchChip::EditableSearchChip(SearchOperator op, std::function<void()> onEdit, QWidget* parent)
    : SearchChip(op, parent), _field(new KitTextField(controller(), KitTextField::Size::small))
{
    _field->setBare(true);
    _field->setHugWidth(20, 150);
    connect(controller(), &TextFieldController::valueChanged, this, std::move(onEdit));
    addBody(_field, 0);
}

OptionSearchChip::OptionSearchChip(SearchOperator op, QList<SearchOperatorOption> options,
                                   std::function<void()> onChoose, QWidget* parent)
    : SearchChip(op, parent), _options(std::move(options)), _onChoose(std::move(onChoose)), _icon(new KitIcon(0, 16)),
      _label(new QLabel), _chevron(new KitIcon(kChevron, 12)), _menuController(new KitPopoverController(this))
{
    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    row->addWidget(_icon);
    row->addSpacing(4);
    row->addWidget(_label);
    row->addSpacing(2);
    row->addWidget(_chevron);
    _label->setTextFormat(Qt::PlainText);
    _button = new TappableArea([this] { toggleMenu(); }, face, 4);
    addBody(_button, 4);
}

const SearchOperatorOption* OptionSearchChip::current() const
{
    for (const SearchOperatorOption& option : _options)
        if (option.value == controller()->text())
            return &option;
    return nullptr;
}

void OptionSearchChip::toggleMenu()
{
    if (_menuController->isOpen()) {
        _menuController->hide();
        return;
    }
    // Made afresh on every opening, so that the check mark follows the current option.
    delete _menu;
    KitMenuGroup items;
    const SearchOperatorOption* chosen = current();
    for (const SearchOperatorOption& option : _options) {
        items.append({.title = option.label,
                      .prefixIcon = option.icon,
                      .checked = chosen && chosen->value == option.value,
                      .action = [this, value = option.value] {
                          controller()->setText(value);
                          refresh();
                          _onChoose();
                      }});
    }
    _menu = new KitPopoverMenu(_button, _menuController, {items});
    _menuController->show();
}

void OptionSearchChip::refresh()
{
    if (const ThemeScope* scope = themeScope())
        applyTheme(*scope);
}

void OptionSearchChip::applyTheme(const ThemeScope& scope)
{
    SearchChip::applyTheme(scope);
    const SearchOperatorOption* chosen = current();
    _icon->setVisible(chosen);
    if (chosen)
        _icon->setGlyph(chosen->icon);
    const bool ru = AppLocalizations::of(this).language() == Language::ru;
    _label->setText(chosen ? chosen->label : ru ? QStringLiteral("Выбрать...") : QStringLiteral("Choose..."));
    const ColorScheme& scheme = scope.theme()->colorScheme;
    const TextTheme& tone = chosen ? AppThemeContext::textTheme(this) : AppThemeContext::textMuted(this);
    styleLabel(_label, AppTextEmphasis::emphasized(tone.bodySmall));
    _icon->setColor(scheme.primary);
    _chevron->setColor(scheme.onSurfaceVariant);
}

void OptionSearchChip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    SearchChip::changeEvent(event);
}

} // namespace qb
