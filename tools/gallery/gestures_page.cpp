#include "gestures_page.h"

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_skin.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/skin_glyph_button.h"
#include "core/widgets/skin_tap_target.h"
#include "desktop_kit/lucide_glyphs.h"
#include "gallery_stage.h"
#include "morph/skin/morph_skin.h"
#include "morph/widgets/morph_pill_host.h"
#include "morph/widgets/tug.h"
#include "toolkit/color_math.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr double kRound = 56;
constexpr double kCapsuleWidth = 150;
constexpr double kGap = 14;
constexpr double kSlot = 80;
constexpr double kInset = 4;

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* centred(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

double slotCentre(double x)
{
    return std::clamp(std::floor(x / kSlot), 0.0, 2.0) * kSlot + kSlot / 2;
}

} // namespace

GesturesPage::GesturesPage(QWidget* parent) : QWidget(parent)
{
    const std::shared_ptr<const AppTheme> theme = AppTheme::of(Brightness::light, VisualDensity{});
    new ThemeScope(this, theme);
    // The glyph buttons draw their glyph and focus ring from the kit.
    GalleryStage::kitScope(this, *theme);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme->scaffoldBackgroundColor);
    palette.setColor(QPalette::WindowText, theme->colorScheme.onSurface);
    setPalette(palette);
    setAutoFillBackground(true);

    new AppDensityScope(this, AppDensity::comfortable);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->addWidget(
        caption(QStringLiteral("Glyph buttons: at rest · lit · keyboard-focused · without an action"), this));
    auto* buttons = new QHBoxLayout;
    for (char32_t icon : {LucideGlyph::arrowUp, LucideGlyph::arrowLeft, LucideGlyph::arrowUp, LucideGlyph::arrowUp}) {
        auto* button = new SkinGlyphButton(
            icon, QStringLiteral("Scroll to top"), [] {}, this);
        buttons->addWidget(button);
        _glyphButtons.append(button);
    }
    _glyphButtons.last()->setOnTap({});
    buttons->addStretch();
    column->addLayout(buttons);
    column->addWidget(caption(QStringLiteral("Tug: held after a 120 px pull · let go"), this));
    auto* pairs = new QHBoxLayout;
    pairs->addWidget(new TugPair(this));
    pairs->addWidget(new TugPair(this));
    column->addLayout(pairs);
    column->addWidget(caption(QStringLiteral("Pill host: held mid-drag from the first slot"), this));
    column->addWidget(new PillTrack(this), 0, Qt::AlignLeft);
    column->addStretch();
}

void GesturesPage::script()
{
    // The second button under the pointer, the third reached with Tab.
    GalleryStage::hover(&_glyphButtons[1]->target());
    QApplication::setActiveWindow(this);
    _glyphButtons[2]->target().setFocus(Qt::TabFocusReason);

    const QList<TugPair*> pairs = findChildren<TugPair*>();
    pairs[0]->pullBy(QPointF(120, 0), false);
    pairs[1]->pullBy(QPointF(120, 0), true);
    PillTrack* track = findChild<PillTrack*>();
    const QPointF first(kInset + kSlot / 2, track->height() / 2.0);
    GalleryStage::mouse(track, QEvent::MouseButtonPress, first, Qt::LeftButton);
    for (double x : {10.0, 60.0, 110.0})
        GalleryStage::mouse(track, QEvent::MouseMove, first + QPointF(x, 0), Qt::LeftButton);
}

TugPair::TugPair(QWidget* parent) : QWidget(parent), _skin(new MorphSkin(this))
{
    const ColorScheme& scheme = ThemeScope::of(parent).colorScheme;
    _skin->setColor(scheme.surfaceContainer.value_or(scheme.surface));
    _skin->setStroke(AppSkin::floatingContour(scheme));
    _skin->setCell(3);
    auto channel = std::make_shared<MorphPieceChannel>();
    _tug = new Tug(centred(QStringLiteral("+")), channel);
    const double top = (sizeHint().height() - kRound) / 2;
    _skin->setPieces({
        MorphPiece{.id = QStringLiteral("round"),
                   .rect = QRectF(16, top, kRound, kRound),
                   .radius = kRound / 2,
                   .channel = channel,
                   .child = _tug},
        MorphPiece{.id = QStringLiteral("capsule"),
                   .rect = QRectF(16 + kRound + kGap, top, kCapsuleWidth, kRound),
                   .radius = kRound / 2,
                   .child = centred(QStringLiteral("capsule"))},
    });
    setMinimumSize(sizeHint());
}

void TugPair::resizeEvent(QResizeEvent*)
{
    _skin->setGeometry(rect());
}

void TugPair::pullBy(QPointF pull, bool release)
{
    QWidget* target = _tug->child();
    const QPointF centre(target->width() / 2.0, target->height() / 2.0);
    GalleryStage::mouse(target, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    GalleryStage::mouse(target, QEvent::MouseMove, centre + pull, Qt::LeftButton);
    if (release)
        GalleryStage::mouse(target, QEvent::MouseButtonRelease, centre + pull, Qt::NoButton);
}

PillTrack::PillTrack(QWidget* parent)
    : QWidget(parent), _host(new MorphPillHost(
                           slotCentre, slotCentre, [](double, bool) {}, this))
{
    _host->jumpTo(kSlot / 2);
    connect(_host, &MorphPillHost::changed, this, qOverload<>(&QWidget::update));
    setFixedSize(sizeHint());
}

QSize PillTrack::sizeHint() const
{
    return {int(3 * kSlot + 2 * kInset + 16), 48 + 16};
}

double PillTrack::trackX(const QMouseEvent& event) const
{
    return event.position().x() - kInset;
}

void PillTrack::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(kInset + _host->chromeShift(3 * kSlot), 8, 3 * kSlot + 2 * kInset, 48);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.surfaceContainerHighest);
    painter.drawRoundedRect(track, 24, 24);

    const QSizeF size = _host->resolveSize(QSizeF(kSlot + 12, 56), QSizeF(kSlot - 8, 40));
    const QPointF centre(track.left() + kInset + _host->position(), track.center().y());
    QRectF pill(QPointF(), size);
    pill.moveCenter(centre);
    painter.setBrush(withAlpha(scheme.primary, 0.35 + 0.25 * _host->swell()));
    painter.drawRoundedRect(pill, size.height() / 2, size.height() / 2);

    painter.setPen(scheme.onSurface);
    for (int slot = 0; slot < 3; ++slot) {
        const QRectF cell(track.left() + kInset + slot * kSlot, track.top(), kSlot, track.height());
        painter.drawText(cell, Qt::AlignCenter, QString::number(slot + 1));
    }
}

void PillTrack::mousePressEvent(QMouseEvent* event)
{
    _host->down(trackX(*event));
}

void PillTrack::mouseMoveEvent(QMouseEvent* event)
{
    _host->move(trackX(*event));
}

void PillTrack::mouseReleaseEvent(QMouseEvent*)
{
    _host->up();
}

} // namespace qb
