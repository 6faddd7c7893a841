#include "morph_demo_view.h"

#include "core/app/theme/app_skin.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "morph/skin/morph_skin.h"
#include "toolkit/color_math.h"

#include <QLabel>

namespace qb {

namespace {

constexpr double side = 40;
constexpr double radius = 16;
constexpr double cell = 3;
constexpr double layoutGap = 12; // the gap the pieces are laid out at; channels move them from there

QLabel* pieceContent(const QString& text, const QColor& color)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

MorphDemoView::MorphDemoView(QWidget* parent)
    : QWidget(parent), _skin(new MorphSkin(this)), _left(std::make_shared<MorphPieceChannel>()),
      _right(std::make_shared<MorphPieceChannel>())
{
    const std::shared_ptr<const AppTheme> theme = AppTheme::of(Brightness::light, VisualDensity{});
    new ThemeScope(this, theme);
    const ColorScheme& scheme = theme->colorScheme;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme->scaffoldBackgroundColor);
    setPalette(palette);
    setAutoFillBackground(true);

    _skin->setColor(scheme.surfaceContainerHigh.value_or(scheme.surface));
    _skin->setStroke(AppSkin::floatingContour(scheme));
    _skin->setCell(cell);
    _leftContent = pieceContent(QStringLiteral("A"), scheme.onSurface);
    _rightContent = pieceContent(QStringLiteral("B"), scheme.onSurface);
    setFixedSize(200, 100);
}

void MorphDemoView::resizeEvent(QResizeEvent*)
{
    _skin->setGeometry(rect());
    applyPieces();
}

void MorphDemoView::applyPieces()
{
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    const double left = (width() - 2 * side - layoutGap) / 2;
    const double top = (height() - side) / 2;
    _skin->setPieces({
        MorphPiece{.id = QStringLiteral("glyph"),
                   .rect = QRectF(left, top, side, side),
                   .radius = radius,
                   .channel = _left,
                   .tint = _lit ? std::optional(withAlpha(scheme.primary, 0.25)) : std::nullopt,
                   .child = _leftContent},
        MorphPiece{.id = QStringLiteral("invite"),
                   .rect = QRectF(left + side + layoutGap, top, side, side),
                   .radius = radius,
                   .channel = _right,
                   .child = _rightContent},
    });
}

void MorphDemoView::setGap(double gap)
{
    // The pair stays centred: each piece moves half the change.
    const double shift = (gap - layoutGap) / 2;
    _left->update(1, 1, QPointF(-shift, 0));
    _right->update(1, 1, QPointF(shift, 0));
}

void MorphDemoView::setLit(bool lit)
{
    _lit = lit;
    applyPieces();
}

} // namespace qb
