#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_theme_link.h"
#include "toolkit/overlay_answer.h"
#include "toolkit/scope.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QGestureEvent;
class QVBoxLayout;

namespace qb {

class KeyboardFocus;
class KitButton;
class KitText;

// The crop geometry of one layout: the circle's centre (the view's middle) and diameter over the image.
// An offset is where the image's centre lies from the circle's centre, in logical pixels.
struct AvatarCropWindow {
    static constexpr qreal maxDiameter = 400;
    // At the largest zoom the circle spans this many image pixels.
    static constexpr qreal closestSpan = 256;
    // What an arrow key moves the image by, in logical pixels.
    static constexpr qreal keyStep = 16;

    QSizeF image;
    QPointF centre;
    qreal diameter = 0;

    // The window of a crop view of `view`'s size.
    static AvatarCropWindow of(QSizeF image, QSizeF view);
    // Logical pixels per image pixel at `zoom`; at zoom 1 the shorter side spans the circle.
    qreal scale(qreal zoom) const;
    // Where the whole image lies, relative to the circle's centre.
    QRectF imageRect(QPointF offset, qreal zoom) const;
    qreal clampZoom(qreal zoom) const;
    // The nearest offset at which the image covers the whole circle.
    QPointF clampOffset(QPointF offset, qreal zoom) const;
    // The square of image pixels under the circle.
    QRectF crop(QPointF offset, qreal zoom) const;
};

// Draws one frame of the crop view: the image, everything outside the circle darkened by the scrim, and a
// 1 px outline around the circle. No translucent fill covers the frame: outside the circle lies a copy of the
// image darkened once, and around an image that does not fill the view the ground darkened.
struct AvatarCropPainter {
    // What a frame draws, made once per image and theme: the image as it lies on the ground (itself when
    // opaque), and that under the scrim, pixel for pixel as filling the scrim over it gives.
    struct Images {
        QImage shown;
        QImage darkened;
    };

    AvatarCropWindow window;
    qreal zoom = 1;
    QPointF offset;
    QColor scrim;
    QColor outline;
    // What the view lies on (the page's surface).
    QColor ground;

    static Images images(const QImage& image, const QColor& scrim, const QColor& ground);
    // `images` are images(…) of the image with this scrim and ground.
    void paint(QPainter& painter, const Images& images, const QRectF& view) const;
};

// The view that frames the photo: the wheel zooms about the pointer, a drag pans, a pinch (touch or the
// trackpad's zoom gesture) zooms about its focal point; from the keyboard the arrows pan and + / − zoom
// about the circle's centre. Every layout re-clamps the offset, so the circle stays covered at any size.
class AvatarCropView : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    explicit AvatarCropView(const QImage* image, QWidget* parent = nullptr);

    const std::optional<AvatarCropWindow>& window() const { return _window; }
    qreal zoom() const { return _zoom; }
    QPointF offset() const { return _offset; }
    std::optional<QRectF> crop() const;

    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    QString accessibleText() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveBy(QPointF delta);
    void layoutWindow();
    void zoomAbout(QPointF point, qreal zoom);
    void startGesture(QPointF focal);
    void updateGesture(QPointF focal, qreal scale);
    bool gestureEvent(QGestureEvent* event);

    const QImage* _image;
    // What the painter draws of the image, for the scrim and ground they were made with.
    AvatarCropPainter::Images _images;
    std::pair<QRgb, QRgb> _imagesFor;
    std::optional<AvatarCropWindow> _window;
    qreal _zoom = 1;
    QPointF _offset;
    qreal _startZoom = 1;
    QPointF _startOffset;
    QPointF _startFocal;
    bool _dragging = false;
    // The native zoom gesture reports steps, which add up to the scale since it began.
    qreal _nativeScale = 1;
    KeyboardFocus* _focus;
    KitThemeLink _kitTheme;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

// The full-window page on which the user frames a new profile photo. It owns the decoded image, answers
// the JPEG bytes after Done, and nothing when it is left by the back button or Escape.
class AvatarCropPage : public QWidget {
    Q_OBJECT
public:
    using Renderer = std::function<QCoro::Task<QByteArray>(QImage, QRectF)>;

    explicit AvatarCropPage(QImage image, QWidget* parent = nullptr);

    // Opens the page for `image` above `context`'s outermost navigator, with the window's caption buttons
    // lent to it as every page has them, and gives what it answers.
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> show(QWidget* context, QImage image);

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> result() const { return _answer.result(); }
    AvatarCropView* view() const { return _view; }
    KitButton* doneButton() const { return _doneButton; }
    bool busy() const { return _busy; }
    const QImage& image() const { return _image; }
    // What turns the crop into the file; AvatarPipeline::render unless replaced.
    void setRenderer(Renderer renderer) { _render = std::move(renderer); }

    // Leaves without an answer.
    void leave();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> _done();
    void setBusy(bool busy);
    void fadeEdgesInto(const QColor& surface);

    QImage _image;
    AvatarCropView* _view;
    KitButton* _doneButton;
    bool _busy = false;
    Renderer _render;
    OverlayAnswer<QByteArray> _answer;
    QVBoxLayout* _column;
    QPointer<QWidget> _dissolve;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
