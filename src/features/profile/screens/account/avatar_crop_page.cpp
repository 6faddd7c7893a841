/*
 * Lets the user place a photo behind a fixed circle and gives back the bytes of the cropped part.
 * The static show opens the page as a modal and awaits its answer; the view turns drags, wheel,
 * keys and pinches into a zoom and an offset, and Done turns those into a rectangle in image
 * pixels for the render function. The offset is the image's centre measured from the circle's
 * centre, in view pixels, and at zoom 1 the image's shorter side equals the diameter. Zoom is
 * clamped before the offset, whose room depends on it.
 */
#include "features/profile/screens/account/avatar_crop_page.h"

#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/errors/describe.h"
#include "core/utils/logging/log.h"
#include "core/widgets/scroll/viewport_edge_dissolve.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/window/window_buttons_layer.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_text.h"
#include "features/profile/screens/account/account_texts.h"
#include "features/profile/screens/account/avatar_pipeline.h"
#include "features/profile/screens/settings_detail_page.h"
#include "features/profile/screens/settings_page_heading.h"
#include "toolkit/byte_scaled.h"
#include "toolkit/device_pixels.h"
#include "toolkit/filled_shape.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/overlay_host.h"
#include "toolkit/paint_clipped.h"

#include <QGestureEvent>
#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QRegion>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>

namespace qb {

namespace {

// Both rooms are totals for two opposite sides, so 64 leaves 32 at the left and 32 at the right.
constexpr qreal kSideRoom = 64;
constexpr qreal kHeightRoom = 96;
// Zoom grows as exp(pixels × rate): 100 pixels give exp(0.2), about 1.22 times. With an exponent,
// equal steps in and out cancel exactly as long as no limit is hit.
constexpr qreal kWheelRate = 0.002;
// A wheel notch is 120 eighths of a degree; it counts as 100 logical pixels.
constexpr qreal kPixelsPerNotch = 100.0 / 120.0;
// + and − zoom by one wheel notch.
const qreal kKeyZoom = std::exp(100 * kWheelRate);
constexpr int kDoneMaxWidth = 400;
constexpr qreal kDoneLoader = 16;
constexpr int kDoneGap = 16;

// Done, announced busy while the crop is being rendered.
class CropDoneButton : public KitButton {
public:
    // Keeps a reference to the caller's flag and not a copy, so the state is read live whenever it
    // is asked for. The flag must still exist at that time.
    CropDoneButton(const QString& label, const bool& busy) : KitButton(Variant::primary, label), _busy(busy) {}

    void accessibleState(QAccessible::State& state) const override
    {
        KitButton::accessibleState(state);
        state.busy = _busy;
    }

private:
    const bool& _busy;
};

} // namespace

// A 500 by 400 view allows min(436, 304) = 304, unless maxDiameter is smaller. A view with less
// than the kept room gets a diameter of 0, not a negative one.
AvatarCropWindow AvatarCropWindow::of(QSizeF image, QSizeF view)
{
    const qreal diameter =
        std::max<qreal>(0, std::min({view.width() - kSideRoom, view.height() - kHeightRoom, maxDiameter}));
    return {image, QPointF(view.width() / 2, view.height() / 2), diameter};
}

// View pixels per image pixel. A 2000 by 1000 image in a circle of 250 has a scale of 0.25 at zoom
// 1 and is drawn 500 by 250. An image without area gives 0 instead of a division by zero.
qreal AvatarCropWindow::scale(qreal zoom) const
{
    const qreal shorter = std::min(image.width(), image.height());
    return shorter > 0 ? diameter / shorter * zoom : 0;
}

// The rectangle is relative to the circle's centre, so a painter has to add the centre. In the
// example above, offset 0 gives a left edge of -250 and a top edge of -125.
QRectF AvatarCropWindow::imageRect(QPointF offset, qreal zoom) const
{
    const qreal s = scale(zoom);
    const QSizeF size(image.width() * s, image.height() * s);
    return QRectF(offset - QPointF(size.width() / 2, size.height() / 2), size);
}

// At zoom z the circle spans the shorter side divided by z, so the upper limit is where
// closestSpan image pixels fill it. An image smaller than that has a limit of 1 and cannot be
// zoomed.
qreal AvatarCropWindow::clampZoom(qreal zoom) const
{
    const qreal most = std::max<qreal>(1, std::min(image.width(), image.height()) / closestSpan);
    return std::clamp<qreal>(zoom, 1, most);
}

// The image may move until its edge meets the circle's. Drawn 500 by 250 around a circle of 250,
// it can slide 125 to either side and not at all up or down. The max with 0 absorbs rounding, as
// std::clamp needs its lower bound not to exceed the upper.
QPointF AvatarCropWindow::clampOffset(QPointF offset, qreal zoom) const
{
    const qreal s = scale(zoom);
    const qreal bx = std::max<qreal>(0, image.width() * s / 2 - diameter / 2);
    const qreal by = std::max<qreal>(0, image.height() * s / 2 - diameter / 2);
    return QPointF(std::clamp(offset.x(), -bx, bx), std::clamp(offset.y(), -by, by));
}

// The inverse of imageRect: the square around the circle, in image pixels. For the 2000 by 1000
// image at zoom 1, offset 0 gives left (-125 + 250) / 0.25 = 500 and side 1000, and sliding right
// by 125 gives left 0. The clamps keep rounding from pushing the square past the image.
QRectF AvatarCropWindow::crop(QPointF offset, qreal zoom) const
{
    const QRectF r = imageRect(offset, zoom);
    const qreal s = scale(zoom);
    const qreal side = diameter / s;
    const qreal left = std::clamp((-diameter / 2 - r.left()) / s, 0.0, std::max(0.0, image.width() - side));
    const qreal top = std::clamp((-diameter / 2 - r.top()) / s, 0.0, std::max(0.0, image.height() - side));
    return QRectF(left, top, side, side);
}

namespace {

// `top` over `under`, both premultiplied, as the raster engine blends them.
quint32 over(quint32 top, quint32 under)
{
    // Premultiplied colours need no multiplication of the top one; the under colour is weighted by
    // what the top's alpha leaves. Black with alpha 128 over white comes out at about 127 per
    // channel.
    return top + byteScaled(under, 255 - qAlpha(top));
}

} // namespace

// Prepares the photo as it is shown and a copy with the scrim laid over it, so that a frame only
// has to draw two images. It visits every pixel, which is why the view keeps the result between
// paints.
AvatarCropPainter::Images AvatarCropPainter::images(const QImage& image, const QColor& scrim, const QColor& ground)
{
    // Kept in the format the engine samples the image in as it is (opaque or premultiplied): it samples each
    // with its own precision, and a frame lands as drawing the image itself would.
    const bool opaque = !image.hasAlphaChannel();
    const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    QImage shown = image.format() == format ? image : image.convertToFormat(format);
    QImage darkened(shown.size(), format);
    const QRgb groundPixel = qPremultiply(ground.rgba());
    const QRgb scrimPixel = qPremultiply(scrim.rgba());
    for (int y = 0; y < shown.height(); ++y) {
        // RGB32 pixels are opaque premultiplied ones; a translucent image is laid on the ground first.
        auto* line = reinterpret_cast<quint32*>(opaque ? nullptr : shown.scanLine(y));
        // Read after scanLine, which may detach the image from the caller's, so that both pointers
        // address the same buffer. The opaque case never asks for a writable line, and the pixels
        // can stay shared.
        const auto* in = reinterpret_cast<const quint32*>(shown.constScanLine(y));
        auto* out = reinterpret_cast<quint32*>(darkened.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const quint32 onGround = opaque ? in[x] : over(in[x], groundPixel);
            if (line)
                line[x] = onGround;
            out[x] = over(scrimPixel, onGround);
        }
    }
    return {shown, darkened};
}

void AvatarCropPainter::paint(QPainter& painter, const Images& images, const QRectF& view) const
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // imageRect measures from the circle's centre; the translation brings it into view
    // coordinates.
    const QRectF placed = window.imageRect(offset, zoom).translated(window.centre);
    const QTransform device = painter.deviceTransform();
    // Around an image that does not fill the view: the ground under the scrim, one opaque colour on the
    // device pixels the image does not wholly cover.
    const QRectF placedOnDevice = device.mapRect(placed);
    // Rounding inwards leaves out only the pixels the image covers whole, and the partly covered
    // ones get the ground to blend with. An image from 10.4 to 50.6 takes pixels 11 to 49 out of
    // the region. The -1 is there because a QRect made from two points includes both.
    const QRegion around = QRegion(device.mapRect(view).toAlignedRect()) -
                           QRect(QPoint(qCeil(placedOnDevice.left()), qCeil(placedOnDevice.top())),
                                 QPoint(qFloor(placedOnDevice.right()) - 1, qFloor(placedOnDevice.bottom()) - 1));
    if (!around.isEmpty()) {
        // Blended by the same function as the darkened image, so the surround matches what a fully
        // transparent part of the photo looks like under the scrim.
        const QColor darkGround = QColor::fromRgba(over(qPremultiply(scrim.rgba()), qPremultiply(ground.rgba())));
        paintOnDevicePixels(painter, [&] {
            for (const QRect& r : around)
                painter.fillRect(r, darkGround);
        });
    }
    // Scaled draws go in bands, which keep them off Qt's pool: the darkened image, then the image itself
    // inside the circle, its edge anti-aliased over the darkened one. Both are opaque, so the circle shows only
    // the image.
    paintInBands(painter, placed & view, [&] { painter.drawImage(placed, images.darkened); });
    const qreal radius = window.diameter / 2;
    QPainterPath circle;
    circle.addEllipse(window.centre, radius, radius);
    paintClipped(painter, circle, [&](QPainter& clipped) {
        // Limiting the draw to the circle's bounds avoids scaling parts of the image that the clip
        // would hide.
        paintInBands(clipped, placed & circle.boundingRect(), [&] { clipped.drawImage(placed, images.shown); });
    });
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(window.centre, radius, radius);
    painter.restore();
}

// The image is held by pointer and must outlive the view; the page passes its own member. Theme
// and language changes only ask for a repaint here, and the paint then looks up the colours
// itself.
AvatarCropView::AvatarCropView(const QImage* image, QWidget* parent)
    : QWidget(parent), _image(image), _focus(new KeyboardFocus(this, [this] { update(); })), _kitTheme(this),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { update(); })
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    // A pinch is recognised from touch events, so the widget has to accept them as well as grab
    // the gesture.
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    setCursor(Qt::OpenHandCursor);
}

QString AvatarCropView::accessibleText() const
{
    return AccountTexts::profilePhoto(AppLocalizationsScope::languageAt(this));
}

// Empty until the first resize has laid out the window, which callers must expect.
std::optional<QRectF> AvatarCropView::crop() const
{
    if (!_window)
        return std::nullopt;
    return _window->crop(_offset, _zoom);
}

// Zoom and offset survive a resize and are only pulled back into the new limits. The offset is in
// view pixels, so after a change of diameter the circle may show a somewhat different part of the
// image.
void AvatarCropView::layoutWindow()
{
    _window = AvatarCropWindow::of(QSizeF(_image->size()), QSizeF(size()));
    _zoom = _window->clampZoom(_zoom);
    _offset = _window->clampOffset(_offset, _zoom);
}

void AvatarCropView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutWindow();
}

void AvatarCropView::paintEvent(QPaintEvent*)
{
    if (!_window)
        return;
    const ThemeScope* theme = _theme.get();
    const ColorScheme* scheme = theme ? &theme->theme()->colorScheme : nullptr;
    const QColor scrim = scheme && scheme->scrim ? *scheme->scrim : QColor(Qt::black);
    const QColor ground = scheme ? scheme->surface : QColor(Qt::black);
    // The prepared images depend on these two colours alone, so moving and zooming reuse them and
    // a theme change that alters either colour makes them again.
    if (_images.shown.isNull() || _imagesFor != std::pair(scrim.rgba(), ground.rgba())) {
        _images = AvatarCropPainter::images(*_image, scrim, ground);
        _imagesFor = {scrim.rgba(), ground.rgba()};
    }
    QPainter painter(this);
    AvatarCropPainter{.window = *_window,
                      .zoom = _zoom,
                      .offset = _offset,
                      .scrim = scrim,
                      .outline = scheme ? scheme->outline : QColor(Qt::white),
                      .ground = ground}
        .paint(painter, _images, rect());
    const KitTheme* kit = _kitTheme.theme();
    if (kit && _focus->visible() && hasFocus()) {
        const qreal d = _window->diameter;
        const QRectF circle(_window->centre - QPointF(d / 2, d / 2), QSizeF(d, d));
        // A corner radius of half the side turns the rounded square into the circle itself.
        FocusOutline::paint(painter, circle, {RoundedBorder::Kind::roundedRectangle, d / 2, std::nullopt}, *kit);
    }
}

// Keeps the image point under the given point in place. That point lies q image pixels from the
// image's centre, so the new offset solves p = offset + q × scale. With offset 0 and the point 100
// to the right, going from zoom 1 to 2 gives 100 - 200 = -100. Near the edges the clamp wins and
// the point may drift.
void AvatarCropView::zoomAbout(QPointF point, qreal zoom)
{
    if (!_window)
        return;
    const qreal next = _window->clampZoom(zoom);
    // At a zoom limit, further steps change nothing and cost no repaint.
    if (next == _zoom)
        return;
    const QPointF p = point - _window->centre;
    const QPointF q = (p - _offset) / _window->scale(_zoom);
    _zoom = next;
    _offset = _window->clampOffset(p - q * _window->scale(next), next);
    update();
}

void AvatarCropView::wheelEvent(QWheelEvent* event)
{
    // Pixel deltas are used when the device gives them, and wheel notches otherwise. One notch
    // away from the user is +120, so dy is -100 and the zoom grows by exp(0.2), about 1.22.
    const qreal dy =
        !event->pixelDelta().isNull() ? -event->pixelDelta().y() : -event->angleDelta().y() * kPixelsPerNotch;
    // Qt's delta is positive away from the user (scrolling up), where the scroll offset's is negative.
    zoomAbout(event->position(), _zoom * std::exp(-dy * kWheelRate));
    event->accept();
}

void AvatarCropView::moveBy(QPointF delta)
{
    if (!_window)
        return;
    const QPointF next = _window->clampOffset(_offset + delta, _zoom);
    if (next == _offset)
        return;
    _offset = next;
    update();
}

// The arrows move the image and not the circle, so Left brings parts further right into the crop.
// The zoom keys work about the circle's centre, which keeps the middle of the crop in place.
void AvatarCropView::keyPressEvent(QKeyEvent* event)
{
    const qreal step = AvatarCropWindow::keyStep;
    const QPointF centre = _window ? _window->centre : QPointF();
    switch (event->key()) {
    case Qt::Key_Left:
        moveBy({-step, 0});
        break;
    case Qt::Key_Right:
        moveBy({step, 0});
        break;
    case Qt::Key_Up:
        moveBy({0, -step});
        break;
    case Qt::Key_Down:
        moveBy({0, step});
        break;
    // "=" shares the "+" key on most layouts.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomAbout(centre, _zoom * kKeyZoom);
        break;
    case Qt::Key_Minus:
        zoomAbout(centre, _zoom / kKeyZoom);
        break;
    default:
        // Returns before the accept below, so a key not used here can go on to the parent widgets.
        return QWidget::keyPressEvent(event);
    }
    event->accept();
}

// Remembers where the gesture began. Updates are worked out from this start and not from the
// previous step, so rounding and clamping do not add up along the way.
void AvatarCropView::startGesture(QPointF focal)
{
    if (!_window)
        return;
    _startZoom = _zoom;
    _startOffset = _offset;
    _startFocal = focal - _window->centre;
}

// Puts the image point that was under the first focal point under the present one, at the start
// zoom times scale. With scale 1 and the focal point moved by 30, the offset is the start offset
// plus 30. The scale must therefore be the total since startGesture, not a step.
void AvatarCropView::updateGesture(QPointF focal, qreal scale)
{
    if (!_window)
        return;
    const qreal next = _window->clampZoom(_startZoom * scale);
    const QPointF q = (_startFocal - _startOffset) / _window->scale(_startZoom);
    const QPointF f = focal - _window->centre;
    _zoom = next;
    _offset = _window->clampOffset(f - q * _window->scale(next), next);
    update();
}

void AvatarCropView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    _dragging = true;
    setCursor(Qt::ClosedHandCursor);
    startGesture(event->position());
    event->accept();
}

void AvatarCropView::mouseMoveEvent(QMouseEvent* event)
{
    if (!_dragging)
        return QWidget::mouseMoveEvent(event);
    // A drag is a gesture whose scale stays 1.
    updateGesture(event->position(), 1);
    event->accept();
}

void AvatarCropView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!_dragging || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    _dragging = false;
    setCursor(Qt::OpenHandCursor);
    event->accept();
}

// The pinch's total factor counts from its start, which is what updateGesture expects. The centre
// is mapped from global coordinates because the focal point must be in the view's own.
bool AvatarCropView::gestureEvent(QGestureEvent* event)
{
    auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
    if (!pinch)
        return false;
    const QPointF focal = mapFromGlobal(pinch->centerPoint());
    if (pinch->state() == Qt::GestureStarted)
        startGesture(focal);
    else
        updateGesture(focal, pinch->totalScaleFactor());
    event->accept(pinch);
    return true;
}

bool AvatarCropView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Gesture:
        return gestureEvent(static_cast<QGestureEvent*>(event));
    case QEvent::NativeGesture: {
        auto* native = static_cast<QNativeGestureEvent*>(event);
        if (native->gestureType() == Qt::BeginNativeGesture) {
            _nativeScale = 1;
            startGesture(native->position());
        } else if (native->gestureType() == Qt::ZoomNativeGesture) {
            // The native value is a change since the last event, so the factors are multiplied
            // into a total: two events of 0.1 give 1.21. The begin event sets the total back to 1.
            _nativeScale *= 1 + native->value();
            updateGesture(native->position(), _nativeScale);
        }
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

AvatarCropPage::AvatarCropPage(QImage image, QWidget* parent)
    : QWidget(parent), _image(std::move(image)), _render(&AvatarPipeline::render),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) {
                 _doneButton->setLabel(new KitText(AccountTexts::done(scope.localizations().language())));
             }),
      _theme(this, &ThemeScope::themeChanged,
             [this](ThemeScope& scope) { fadeEdgesInto(scope.theme()->colorScheme.surface); })
{
    // Every pixel in the surface colour: what the page covers is not painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, kDoneGap);
    column->setSpacing(0);
    column->addWidget(new SettingsPageHeading);
    // The view points at the page's _image, which the initialiser list has already filled. It is
    // not added to the column here: fadeEdgesInto wraps it and inserts it between the heading and
    // the gap.
    _view = new AvatarCropView(&_image);
    _column = column;
    column->addSpacing(kDoneGap);
    // The button keeps a reference to _busy, so setBusy has to change the member before anyone
    // asks for the button's state.
    _doneButton = new CropDoneButton(AccountTexts::done(AppLocalizationsScope::languageAt(this)), _busy);
    _doneButton->setOnPressed([this] { spawnDetached(_done(), QStringLiteral("avatar crop")); });
    column->addWidget(_doneButton, 0, Qt::AlignHCenter);
    auto* frame = new SettingsDetailPage(
        [](const AppLocalizations& texts) { return AccountTexts::profilePhoto(texts.language()); }, content, true,
        nullptr, [this] { leave(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

// The view's edges fade into the page's surface, so the fade is made again in each theme's colour.
void AvatarCropPage::fadeEdgesInto(const QColor& surface)
{
    // The view is taken out first, because deleting the old dissolve would delete its child along
    // with it.
    _view->setParent(nullptr);
    // The position must be read before the delete, which also removes the item from the column.
    // The first time there is no dissolve, and 1 is the place right after the heading.
    const int at = _dissolve ? _column->indexOf(_dissolve) : 1;
    delete _dissolve.data();
    _dissolve = new ViewportEdgeDissolve(surface, _view);
    // The stretch gives the view all the height that the heading and Done leave.
    _column->insertWidget(at, _dissolve, 1);
}

void AvatarCropPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Full width, but never wider than 400.
    _doneButton->setFixedWidth(std::min(kDoneMaxWidth, width() - 2 * kDoneGap));
}

// The opaque attribute set in the constructor promises that this fills every pixel.
void AvatarCropPage::paintEvent(QPaintEvent*)
{
    if (const ThemeScope* theme = _theme.get())
        QPainter(this).fillRect(rect(), theme->theme()->colorScheme.surface);
}

QCoro::Task<std::optional<QByteArray>> AvatarCropPage::show(QWidget* context, QImage image)
{
    const PagePtr page = Routes(Routes::profileAvatarCrop)
                             .page({.arguments = PageArguments{{RouteArgument::image, std::any(std::move(image))}}});
    // The image is read back from the route that was just built. The pointer form of any_cast
    // gives null for another type instead of throwing, and the page then starts with an empty
    // image.
    const auto* route = std::any_cast<AvatarCropRoute>(&page->route());
    auto* entry = new AvatarCropPage(route ? route->image : QImage());
    // Covering the whole window, the page shows the frame's caption buttons as its own: one set, the one
    // clicked and the one in its Tab round.
    if (WindowButtonsLayer* captionButtons = WindowButtonsLayer::of(context))
        captionButtons->lendRowsTo(entry);
    // The answer is taken before the page is pushed, so that the wait afterwards does not touch
    // the page, which may be gone by then. A push that is refused counts as no answer.
    auto answer = entry->result();
    if (!AppNavigatorWidget::pushModal(context, entry))
        co_return std::nullopt;
    co_return co_await std::move(answer);
}

// Without an overlay host the page deletes itself, but only later, since this can run inside one
// of its own handlers.
void AvatarCropPage::leave()
{
    if (OverlayHost* host = OverlayHost::maybeOf(this))
        host->remove(this);
    else
        deleteLater();
}

void AvatarCropPage::setBusy(bool busy)
{
    _busy = busy;
    // A disabled Done lets go of the focus, which Qt would hand on to the caption's buttons: it stays on the
    // page, on the circle.
    if (busy && _doneButton->hasFocus())
        _view->setFocus(Qt::OtherFocusReason);
    // Disabling comes after the focus has moved, because a disabled widget gives up its focus at
    // once.
    _doneButton->setEnabled(!busy);
    _doneButton->setLeading(busy ? new WaveformLoader(kDoneLoader) : nullptr);
    QAccessible::State changed;
    // This marks which state changed and not its new value, so it is true when the work ends as
    // well; the value itself comes from accessibleState.
    changed.busy = true;
    KitAccessibleControl::announceState(_doneButton, changed);
}

// Runs at most one rendering at a time and does nothing before the view has a crop. On success the
// busy state stays on, since the page is leaving.
QCoro::Task<> AvatarCropPage::_done()
{
    const std::optional<QRectF> crop = _view->crop();
    if (_busy || !crop)
        co_return;
    setBusy(true);
    // The page can be destroyed while the rendering is awaited, so self is checked after the wait
    // and before any member is touched.
    QPointer<AvatarCropPage> self = this;
    try {
        // A local: g++ 12 destroys temporaries inside a co_await expression twice.
        auto rendering = _render(_image, *crop);
        QByteArray bytes = co_await std::move(rendering);
        if (!self)
            co_return;
        // The answer is given before leaving, because leaving gives the page up for removal.
        _answer.answer(std::move(bytes));
        leave();
    } catch (const std::exception&) {
        const QString error = describe(std::current_exception());
        // Logged before the check on self, so a failure is recorded even when the page is already
        // gone.
        Log::warning(QStringLiteral("Failed to crop the photo: %1").arg(error));
        if (!self)
            co_return;
        // The page stays open with its zoom and offset, and Done can be pressed again.
        setBusy(false);
        showErrorToast(this, AccountTexts::couldNotOpenPhoto(AppLocalizationsScope::languageAt(this)));
    }
}

} // namespace qb
