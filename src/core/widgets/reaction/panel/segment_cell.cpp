#include "core/widgets/reaction/panel/segment_cell.h"

#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/widgets/reaction/reaction_feedback.h"
#include "core/widgets/reaction/reaction_icon.h"
#include "core/widgets/text_label.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_theme_scope.h"
#include "toolkit/filled_shape.h"
#include "toolkit/spring_animation.h"
#include "toolkit/timed_animation.h"

#include <QLabel>
#include <QPainter>

namespace qb {

namespace {

constexpr int kLabelGap = 6;
constexpr int kSidePadding = 8;
const SpringDescription kPreviewSpring{.mass = 1, .stiffness = 230, .damping = 23};

void showPreview(QVariantAnimation* preview, double value)
{
    preview->setKeyValues({{0.0, value}, {1.0, value}});
}

} // namespace

SegmentCell::SegmentCell(Reaction reaction, QPointer<ReactionFeedback> feedback, std::function<void()> onTap,
                         QWidget* parent)
    : QWidget(parent), _reaction(reaction), _feedback(std::move(feedback)), _onTap(std::move(onTap)),
      _preview(new TimedAnimation(this)), _spring(new SpringAnimation(kPreviewSpring, 0, {}, this)),
      _content(new QWidget(this)), _icon(new ReactionIcon({reaction, {}, _preview, _feedback}, iconSize, _content)),
      _label(plainTextLabel(_content)), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { rebuild(); }),
      _localizations(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { rebuild(); }),
      _press(this, [this](PressCore::Trigger) { _onTap(); }, {}, {.pointer = false}),
      _keyboard(new KeyboardFocus(this, [this] { keyboardFocusChanged(); }))
{
    setFocusPolicy(Qt::TabFocus);
    // The row's selector under the cell takes the pointer; the row reports hover to the cell.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    showPreview(_preview, 0);
    connect(_spring, &SpringAnimation::valueChanged, this, [this](double value) { showPreview(_preview, value); });
    // The cell itself is the button, named by its label.
    hideFromAccessibility(_content);
}

// Its watcher goes first: the pose it sets reads members that are gone when the widget's own part lets go
// of the focus.
SegmentCell::~SegmentCell()
{
    delete _keyboard;
}

double SegmentCell::preview() const
{
    return _preview->currentValue().toDouble();
}

void SegmentCell::setFields(bool selected, bool active, const QColor& color)
{
    if (selected == _selected && active == _active && color == _color)
        return;
    if (selected != _selected) {
        QAccessible::State changed;
        changed.selected = true;
        announceState(this, changed);
    }
    _selected = selected;
    _active = active;
    _color = color;
    rebuild();
    _aim();
    update();
}

void SegmentCell::setHovered(bool hovered)
{
    if (hovered == _hovered)
        return;
    _hovered = hovered;
    _aim();
    update();
}

void SegmentCell::setReducedMotion(bool reduced)
{
    if (reduced == _reduced)
        return;
    _reduced = reduced;
    _aim();
}

void SegmentCell::rebuild()
{
    ++_rebuilds;
    const ThemeScope* theme = _theme.get();
    const AppLocalizationsScope* localizations = _localizations.get();
    _label->setText(ReactionLabelX::localizedLabel(_reaction, localizations ? localizations->localizations().language()
                                                                            : Language::en));
    if (theme) {
        const ColorScheme& scheme = theme->theme()->colorScheme;
        const bool lit = _active || _focused;
        const QColor glyph = lit ? _color : scheme.onSurfaceVariant.value_or(scheme.onSurface);
        _icon->setPainter({_reaction, glyph, _preview, _feedback});
        _style = lit ? AppTextEmphasis::strong(AppThemeContext::textTheme(this).bodySmall)
                     : AppThemeContext::textMuted(this).bodySmall;
    }
    fit();
}

void SegmentCell::_aim()
{
    if (_reduced) {
        _target = 0;
        _spring->setValue(0);
        return;
    }
    const double target = _hovered || _focused || (_active && !_selected) ? 1 : 0;
    if (target == _target)
        return;
    _target = target;
    _spring->animateTo(target);
}

QSize SegmentCell::naturalContent() const
{
    const QSize text = QFontMetrics(_style.font()).size(Qt::TextSingleLine, _label->text());
    return {iconSize + kLabelGap + text.width(), std::max(iconSize, text.height())};
}

void SegmentCell::fit()
{
    // A cell too narrow for its glyph and label draws both smaller, at a smaller size rather than through a
    // scaled copy: a copy of the content would be rendered again at every paint.
    const QSize natural = naturalContent();
    const int room = std::max(width() - 2 * kSidePadding, 1);
    const qreal scale = natural.width() > room ? qreal(room) / natural.width() : 1.0;
    TextStyle shown = _style;
    if (shown.fontSize)
        shown.fontSize = *shown.fontSize * scale;
    if (shown != _shownStyle) {
        _shownStyle = shown;
        applyTextStyle(_label, shown);
    }
    _icon->setIconSize(iconSize * scale);
    const QSize label = _label->sizeHint();
    const int gap = qRound(kLabelGap * scale);
    const QSize content(_icon->width() + gap + label.width(), std::max(_icon->height(), label.height()));
    _content->setGeometry(QRect(QPoint((width() - content.width()) / 2, (height() - content.height()) / 2), content));
    _icon->move(0, (content.height() - _icon->height()) / 2);
    // The label centres its line in the whole height, as the glyph is centred.
    _label->setGeometry(_icon->width() + gap, 0, label.width(), content.height());
}

QSize SegmentCell::sizeHint() const
{
    return naturalContent() + QSize(2 * kSidePadding, 0);
}

void SegmentCell::resizeEvent(QResizeEvent*)
{
    fit();
}

// The focus pose goes with the ring: a sheet opened by a click, which puts the focus on its first segment,
// shows that segment at rest.
void SegmentCell::keyboardFocusChanged()
{
    update();
    if (_holdFocus || _keyboard->visible() == _focused)
        return;
    _focused = _keyboard->visible();
    rebuild();
    _aim();
}

bool SegmentCell::showsFocusOutline() const
{
    return _keyboard->visible();
}

void SegmentCell::paintEvent(QPaintEvent*)
{
    // A hover shows as on every pressable, in the ink's hover colour; the chosen segment's pill is its own.
    const ThemeScope* theme = _hovered && !_selected ? _theme.get() : nullptr;
    const KitTheme* kit = showsFocusOutline() ? KitThemeScope::maybeOf(this) : nullptr;
    if (!theme && !kit)
        return;
    QPainter painter(this);
    // Round as the pill that marks a chosen segment.
    const RoundedBorder pill = AppShapes::of(height() / 2.0);
    if (theme)
        fillShape(painter, pill.path(QRectF(rect())), theme->theme()->extension<AppInk>().hover);
    if (kit)
        FocusOutline::paint(painter, QRectF(rect()), pill, *kit);
}

bool SegmentCell::event(QEvent* event)
{
    return _press.handle(event) || QWidget::event(event);
}

QString SegmentCell::accessibleText() const
{
    return _label->text();
}

void SegmentCell::accessibleState(QAccessible::State& state) const
{
    state.selectable = true;
    state.selected = _selected;
}

bool SegmentCell::accessiblePress()
{
    _press.activate(PressCore::Trigger::accessible);
    return true;
}

} // namespace qb
