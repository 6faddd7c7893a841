#include "features/library/screens/new_arrivals_pill.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/widgets/layout/status_dot.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/kit_text.h"
#include "toolkit/content_effect.h"
#include "toolkit/timed_animation.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace qb {

namespace {

constexpr int kDotGap = 6;
constexpr int kSidePadding = 14;

} // namespace

// The outlined container, its ends fully rounded.
class NewArrivalsPill::Body : public QWidget {
public:
    using QWidget::QWidget;

    // As tall as it is drawn: a tap area centres its child at the child's hint, and a hint of the
    // label's height would push the fixed-height body down and cut its lower edge.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), NewArrivalsPill::height}; }

    void setColors(QColor fill, QColor outline)
    {
        _fill = fill;
        _outline = outline;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = box.height() / 2;
        painter.setPen(QPen(_outline, 1));
        painter.setBrush(_fill);
        painter.drawRoundedRect(box, radius, radius);
        FocusOutline::paintOverFill(painter, *this, AppShapes::of(height() / 2.0));
    }

private:
    QColor _fill;
    QColor _outline;
};

NewArrivalsPill::NewArrivalsPill(int count, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _count(count), _labelCount(count), _presence(count > 0 ? 1 : 0), _body(new Body),
      _dot(new StatusDot(Qt::transparent, Qt::transparent)),
      _label(new KitText({},
                         [this](const KitTheme&) {
                             return AppTextEmphasis::emphasized(AppThemeContext::textTheme(this).labelMedium);
                         })),
      _area(nullptr), _effect(new ContentEffect), _animation(new TimedAnimation(this)),
      _theme(this, &ThemeScope::themeChanged,
             [this](ThemeScope& scope) {
                 const ColorScheme& colors = scope.theme()->colorScheme;
                 _dot->setColors(colors.primary, colors.surface);
                 _body->setColors(colors.surface, colors.outlineVariant);
             }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { relabel(); })
{
    _body->setFixedHeight(height);
    auto* row = new QHBoxLayout(_body);
    row->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    row->setSpacing(kDotGap);
    row->addWidget(_dot, 0, Qt::AlignVCenter);
    row->addWidget(_label, 0, Qt::AlignVCenter);
    _area = new TappableArea(std::move(onTap), _body, 9999, std::nullopt, false, this);
    _area->setGraphicsEffect(_effect);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_area);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    _animation->setDuration(int(fade.count()));
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { present(value.toDouble()); });
    connect(_animation, &QAbstractAnimation::finished, this, [this] {
        if (_count == 0)
            Q_EMIT faded();
    });
    present(_presence);
}

QString NewArrivalsPill::label() const
{
    return AppLocalizations::of(this).libraryNewArrivals(_labelCount);
}

void NewArrivalsPill::setCount(int count)
{
    const bool wasShown = _count > 0;
    _count = count;
    if (count > 0 && count != _labelCount) {
        _labelCount = count;
        relabel();
    }
    if (wasShown == (count > 0))
        return;
    _animation->stop();
    _animation->setStartValue(_presence);
    _animation->setEndValue(count > 0 ? 1.0 : 0.0);
    _animation->start();
    // Input stops as the pill starts to leave, not once it has gone.
    present(_presence);
}

void NewArrivalsPill::relabel()
{
    if (!maybeScopeOf<AppLocalizationsScope>(this))
        return;
    const QString text = label();
    _label->setText(text);
    _area->setAccessibleName(text);
    updateGeometry();
}

void NewArrivalsPill::present(qreal presence)
{
    _presence = presence;
    const QPointF centre = QRectF(_area->rect()).center();
    const qreal scale = hiddenScale + (1 - hiddenScale) * presence;
    _effect->setScale(scale, scale, centre);
    _effect->setOpacity(presence);
    const bool live = _count > 0;
    setAttribute(Qt::WA_TransparentForMouseEvents, !live);
    // Out of sight is out of the focus chain and of what assistive technology reads.
    _area->setVisible(live || presence > 0);
    _area->setFocusPolicy(live ? Qt::TabFocus : Qt::NoFocus);
    if (!live && _area->hasFocus())
        _area->clearFocus();
}

QSize NewArrivalsPill::sizeHint() const
{
    // The body's height, not the tap zone's: the pill is no taller than it is drawn.
    return {_area->sizeHint().width(), height};
}

} // namespace qb
