#include "core/widgets/window/window_caption_button.h"

#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/window/window_button_texts.h"
#include "core/app/window/window_chrome_context.h"
#include "core/app/window/window_chrome_controller.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/window/window_button_face.h"

#include <QPainter>
#include <QtMath>

namespace qb {

namespace {

constexpr qreal captionGlyph = 16;
constexpr qreal circleGlyph = 12;
// The title line's floating controls sit this far below the band's top.
constexpr double lineOffset = 8;
constexpr qreal fullyRounded = 9999;
// A caption button fills the window's corner: its ring lies inside it, rounded as the kit's rings are.
constexpr qreal captionRingInset = 4;
constexpr qreal captionRingRadius = 8;

} // namespace

WindowCaptionButton::WindowCaptionButton(WindowButton button, WindowChromeController* controller, QWidget* parent)
    : QWidget(parent), _button(button), _controller(controller), _face(new WindowButtonFace),
      _tappable(new TappableArea({}, _face, 0, std::nullopt, false, this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refreshLook(); })
{
    if (controller) {
        _tappable->setOnTap([this] {
            if (_controller)
                spawnDetached(_controller->press(_button), QStringLiteral("caption button"));
        });
    }
}

QString WindowCaptionButton::label() const
{
    return _tappable->accessibleName();
}

void WindowCaptionButton::apply(const WindowZoneEdge& edge, const WindowZone& zone, Language language)
{
    _grammar = edge.grammar;
    _diameter = edge.buttonSize;
    _hovered = zone.hovered == _button;
    _maximized = zone.maximized;
    _tappable->setAccessibleName(WindowButtonTexts::label(_button, _maximized, language));
    refreshLook();
    relayout();
}

QColor WindowCaptionButton::hoverColor() const
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return {};
    const ColorScheme& scheme = theme->theme()->colorScheme;
    if (_button == WindowButton::close)
        return AppPalette::wash(scheme.error, scheme.surface);
    return theme->theme()->extension<AppInk>().hover;
}

void WindowCaptionButton::refreshLook()
{
    const bool circle = _grammar == WindowButtonGrammar::circle;
    const QColor hover = hoverColor();
    const char32_t glyph = WindowButtonTexts::glyph(_button, _maximized);
    _face->setGlyph(glyph, circle ? circleGlyph : captionGlyph);
    std::optional<QColor> disc;
    if (circle) {
        const ThemeScope* theme = _theme.get();
        const ColorScheme* scheme = theme ? &theme->theme()->colorScheme : nullptr;
        disc = _hovered || !scheme ? hover : scheme->surfaceContainerHigh.value_or(scheme->surface);
    }
    _face->setDisc(circle ? std::optional<qreal>(_diameter) : std::nullopt, disc);
    _tappable->setHighlight(hover.isValid() ? std::optional<QColor>(hover) : std::nullopt);
    _tappable->setBorderRadius(circle ? fullyRounded : 0);
    if (circle)
        _tappable->setRingInset(0, fullyRounded);
    else
        _tappable->setRingInset(captionRingInset, captionRingRadius);
    update();
}

void WindowCaptionButton::relayout()
{
    if (_grammar == WindowButtonGrammar::caption) {
        _tappable->setGeometry(rect());
        return;
    }
    // A box one tap zone tall on the title line, the area centred in it at its own size where it fits.
    const qreal zone = AppThemeContext::tapZone(this);
    const QRectF box(0, WindowChromeContext::chromeLineTop(this) + lineOffset, width(), zone);
    const QSize size = _tappable->sizeHint().boundedTo(box.size().toSize());
    _tappable->setGeometry(
        QRectF(QPointF(box.center().x() - size.width() / 2.0, box.center().y() - size.height() / 2.0), QSizeF(size))
            .toRect());
}

void WindowCaptionButton::resizeEvent(QResizeEvent*)
{
    relayout();
}

void WindowCaptionButton::paintEvent(QPaintEvent*)
{
    if (_grammar != WindowButtonGrammar::caption || !_hovered)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), hoverColor());
}

} // namespace qb
