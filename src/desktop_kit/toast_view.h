#pragma once

#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_foreground.h"
#include "desktop_kit/kit_theme_link.h"
#include "desktop_kit/kit_toast.h"

#include <QWidget>
#include <functional>
#include <stop_token>

namespace qb {

class KitIconButton;
class KitText;

// One toast on the overlay: its card in the variant's colours, the icon, the title over the description,
// and a close button. It counts down its duration while the pointer is away from it, and a sideways drag
// past a third of its width throws it away.
class ToastView : public QWidget, public KitAccessibleControl, public KitForegroundSource {
    Q_OBJECT
public:
    ToastView(KitToast toast, std::function<void()> dismiss, QWidget* parent = nullptr);
    ~ToastView() override;

    KitToast::Variant variant() const { return _toast.variant; }
    const QString& title() const { return _toast.title; }
    // For a toast that tells how something goes on; it is announced under its new name.
    void setTitle(const QString& title);
    KitIconButton* closeButton() const { return _close; }
    // Starts the countdown, when the toast has a duration.
    void start();
    // How far a drag has moved it sideways.
    qreal dragOffset() const { return _drag; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    QColor kitForeground(const KitTheme& theme) const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::AlertMessage; }
    QString accessibleText() const override;

Q_SIGNALS:
    // The drag moved it; whoever places it shifts it by dragOffset().
    void dragged();
    // Its height may have changed (a new title, a description view that changed): place it again.
    void reshaped();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Geometry {
        QRect icon, title, description, close;
        int height = 0;
    };
    Geometry layoutFor(int width) const;
    void countDown();
    void pause();

    KitToast _toast;
    std::function<void()> _dismiss;
    KitText* _title;
    QWidget* _description;
    KitIconButton* _close;
    std::optional<std::chrono::milliseconds> _remaining;
    qint64 _startedAt = 0;
    std::stop_source _timer;
    qreal _drag = 0;
    std::optional<qreal> _pressX;
    KitThemeLink _theme{this};
};

} // namespace qb
