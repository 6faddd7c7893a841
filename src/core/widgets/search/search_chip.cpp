/*
 * Builds two kinds of chip, one with a typed value and one with a value picked from a menu, on a
 * shared base. The base lays out the prefix and the remove button, and each subclass slips its own
 * body between them with addBody(). The value lives as text in the chip's controller; the picked
 * option is looked up from that text whenever it is needed. refresh() derives colours and texts
 * from the current value, so it has to run after a menu chip's value or options change.
 */
#include "core/widgets/search/search_chip.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/text_label.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/focus_ring.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_popover_menu.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/lucide_glyphs.h"
#include "desktop_kit/text_field_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace qb {

namespace {

constexpr char32_t kCross = LucideGlyph::x;
constexpr char32_t kChevron = LucideGlyph::chevronDown;
constexpr qreal kChipRadius = 8;

// Gives the child the same room on all four sides: a 16 px icon with a margin of 4 makes a 24 px
// box, which fits a 28 px chip.
QWidget* padded(QWidget* child, int margin)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(0);
    row->addWidget(child);
    return box;
}

// The operator as it is typed, without its colon: what assistive technology names a chip by.
QString operatorName(SearchOperator op)
{
    return SearchOperatorX::prefix(op).chopped(1);
}

} // namespace

// The scope links are the last members, so the labels and icons their callbacks touch exist by
// then. While this constructor runs, the virtual applyTheme() and applyTexts() resolve to the base
// versions.
SearchChip::SearchChip(SearchOperator op, QWidget* parent)
    : QWidget(parent), _op(op), _controller(new TextFieldController({}, this)), _row(new QHBoxLayout(this)),
      _prefix(new QLabel(SearchOperatorX::prefix(op))), _cross(new KitIcon(kCross, 16)),
      _remove(new SearchTapArea({}, padded(_cross, 4), 4, true)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& scope) { applyTheme(scope); }),
      _localizations(this, &AppLocalizationsScope::localizationsChanged,
                     [this](AppLocalizationsScope& scope) { applyTexts(scope.localizations().language()); })
{
    setFixedHeight(height);
    _prefix->setTextFormat(Qt::PlainText);
    // The chip's controls already carry the operator in their names; the prefix would only repeat it.
    hideFromAccessibility(_prefix);
    _row->setContentsMargins(8, 0, 2, 0);
    _row->setSpacing(0);
    // As wide as its content, and exactly as high as a chip: the row sets neither bound itself.
    _row->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _row->addWidget(_prefix);
    _row->addWidget(_remove);
}

void SearchChip::addBody(QWidget* body, int gapBefore)
{
    // Both inserts use the remove button's old index: the body goes in at 1, then the gap at 1
    // pushes it to 2, giving prefix, gap, body, remove button.
    const int at = _row->indexOf(_remove);
    _row->insertWidget(at, body);
    _row->insertSpacing(at, gapBefore);
}

Language SearchChip::language() const
{
    const AppLocalizationsScope* scope = _localizations.get();
    // Outside a localizations scope the texts are in English.
    return scope ? scope->localizations().language() : Language::en;
}

void SearchChip::refresh()
{
    // Without a theme scope there are no colours to apply yet, but the texts still follow the
    // value.
    if (const ThemeScope* scope = _theme.get())
        applyTheme(*scope);
    applyTexts(language());
}

void SearchChip::applyTheme(const ThemeScope& scope)
{
    applyTextStyle(_prefix, AppThemeContext::textMuted(this).bodySmall);
    _cross->setColor(scope.theme()->colorScheme.onSurfaceVariant);
    update();
}

void SearchChip::applyTexts(Language language)
{
    const QString name = operatorName(_op);
    _remove->setSemantics({.name = WidgetTexts::removeFilter(name, language)});
}

void SearchChip::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    QPainter painter(this);
    AppShapes::of(kChipRadius).paint(painter, rect(), scheme.surfaceContainer.value_or(scheme.surfaceContainerLow));
}

EditableSearchChip::EditableSearchChip(SearchOperator op, std::function<void()> onEdit, QWidget* parent)
    : SearchChip(op, parent), _field(new KitTextField(controller(), KitTextField::Size::small))
{
    _field->setBare(true);
    _field->setHugWidth(20, 150);
    FocusRing::whileEditing(this, _field->editorWidget(), AppShapes::of(kChipRadius));
    // The field reads out its value; its name is the operator's.
    _field->editor()->setAccessibleName(operatorName(op));
    // With the chip as context, the connection ends when the chip is destroyed, and onEdit is not
    // called after that.
    connect(controller(), &TextFieldController::valueChanged, this, std::move(onEdit));
    addBody(_field, 0);
}

void EditableSearchChip::applyTheme(const ThemeScope& scope)
{
    SearchChip::applyTheme(scope);
    _field->setTextStyles(AppTextEmphasis::emphasized(AppThemeContext::textTheme(this).bodySmall), std::nullopt);
}

OptionSearchChip::OptionSearchChip(SearchOperator op, QList<SearchOperatorOption> options,
                                   std::function<void()> onChoose, QWidget* parent)
    : SearchChip(op, parent), _options(std::move(options)), _onChoose(std::move(onChoose)), _icon(new KitIcon(0, 16)),
      _iconGap(new QSpacerItem(0, 0)), _label(new QLabel), _chevron(new KitIcon(kChevron, 12)),
      _menuController(new KitPopoverController(this))
{
    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    row->addWidget(_icon);
    row->addItem(_iconGap);
    row->addWidget(_label);
    row->addSpacing(2);
    row->addWidget(_chevron);
    _label->setTextFormat(Qt::PlainText);
    _button = new SearchTapArea([this] { toggleMenu(); }, face, 4, true);
    // The button's name carries what the face shows.
    hideFromAccessibility(face);
    addBody(_button, 4);
    // Runs on opening and closing alike, so the button's expanded state stays in step with the
    // menu, also when toggleMenu() did not close it.
    connect(_menuController, &KitPopoverController::openChanged, this, [this] { refresh(); });
}

void OptionSearchChip::setOptions(QList<SearchOperatorOption> options)
{
    // The chosen value is kept as text in the controller, so replacing the list relabels it. If
    // the new list lacks that value, the chip shows the prompt to choose while the controller
    // keeps the text.
    _options = std::move(options);
    refresh();
}

// Points into _options, so the result must not be kept across setOptions(). Null while the
// controller's text matches no option's value.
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
                          // The text goes first because refresh() finds the option by it, and the
                          // callback last so that it sees the new value. The value is captured by
                          // copy, as the list may be replaced while the menu is open.
                          controller()->setText(value);
                          refresh();
                          _onChoose();
                      }});
    }
    _menu = new KitPopoverMenu(_button, _menuController, {items});
    _menuController->show();
}

void OptionSearchChip::applyTheme(const ThemeScope& scope)
{
    SearchChip::applyTheme(scope);
    const SearchOperatorOption* chosen = current();
    _icon->setVisible(chosen);
    // A spacer cannot be hidden like the icon, so it shrinks to nothing; otherwise the prompt
    // would start 4 px too far right.
    _iconGap->changeSize(chosen ? 4 : 0, 0);
    // changeSize() does not tell the layout, which could go on using the old gap.
    _icon->parentWidget()->layout()->invalidate();
    if (chosen)
        _icon->setGlyph(chosen->icon);
    const ColorScheme& scheme = scope.theme()->colorScheme;
    const TextTheme& tone = chosen ? AppThemeContext::textTheme(this) : AppThemeContext::textMuted(this);
    applyTextStyle(_label, AppTextEmphasis::emphasized(tone.bodySmall));
    _icon->setColor(scheme.primary);
    _chevron->setColor(scheme.onSurfaceVariant);
}

void OptionSearchChip::applyTexts(Language language)
{
    SearchChip::applyTexts(language);
    const SearchOperatorOption* chosen = current();
    // Set before the semantics, whose name is read back from the label: status with an option
    // labelled Open is announced as "status: Open".
    _label->setText(chosen ? chosen->label : WidgetTexts::chooseOption(language));
    // A menu button whose name carries the chosen option, as a combo box reads out its value.
    _button->setSemantics({.role = QAccessible::ButtonMenu,
                           .name = operatorName(op()) + QStringLiteral(": ") + _label->text(),
                           .expanded = _menuController->isOpen()});
}

} // namespace qb
