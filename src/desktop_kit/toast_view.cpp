#include "desktop_kit/toast_view.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_texts.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace qb {

namespace {

constexpr int kPadding = 16;
constexpr int kGap = 12;
constexpr int kCloseSize = 24;
constexpr char32_t kCloseGlyph = LucideGlyph::x;

const KitToastStyle::Variant& variantOf(const KitToastStyle& style, KitToast::Variant variant)
{
    switch (variant) {
    case KitToast::Variant::primary:
        return style.primary;
    case KitToast::Variant::destructive:
        return style.destructive;
    case KitToast::Variant::plain:
        break;
    }
    return style.plain;
}

QCoro::Task<> expireLater(QPointer<ToastView> view, std::chrono::milliseconds delay, std::stop_token stop,
                          std::function<void()> dismiss)
{
    co_await Sleeper::current().sleep(delay, stop);
    if (!view || stop.stop_requested())
        co_return;
    dismiss();
}

} // namespace

ToastView::ToastView(KitToast toast, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent), _toast(std::move(toast)), _dismiss(std::move(dismiss)), _remaining(_toast.duration)
{
    if (_toast.icon)
        _toast.icon->setParent(this);
    _title = new KitText(
        _toast.title, [](const KitTheme& theme) { return theme.toastStyle.title; }, this);
    _title->setWrapping(true);
    if (_toast.descriptionView) {
        _description = _toast.descriptionView;
        _description->setParent(this);
    } else {
        auto* text = new KitText(
            _toast.description, [](const KitTheme& theme) { return theme.toastStyle.description; }, this);
        text->setWrapping(true);
        text->setVisible(!_toast.description.isEmpty());
        _description = text;
    }
    _close = new KitIconButton(KitButton::Variant::ghost, kCloseGlyph, 14, &KitTexts::dismiss, this);
    _close->setFixedSize(kCloseSize, kCloseSize);
    _close->setOnPressed([this] { _dismiss(); });
}

ToastView::~ToastView()
{
    _timer.request_stop();
}

void ToastView::start()
{
    if (!_remaining)
        return;
    _startedAt = Clock::current().elapsed();
    _timer = std::stop_source();
    spawnDetached(expireLater(this, *_remaining, _timer.get_token(), _dismiss), QStringLiteral("Toast.expire"));
}

void ToastView::pause()
{
    if (!_remaining || _timer.stop_requested())
        return;
    _timer.request_stop();
    const auto spent = std::chrono::milliseconds((Clock::current().elapsed() - _startedAt) / 1000);
    _remaining = std::max(std::chrono::milliseconds(0), *_remaining - spent);
}

ToastView::Geometry ToastView::layoutFor(int width) const
{
    Geometry g;
    int left = kPadding;
    const int right = width - kPadding - kCloseSize - kGap;
    if (_toast.icon) {
        const QSize icon = _toast.icon->sizeHint();
        g.icon = QRect(QPoint(left, kPadding), icon);
        left += icon.width() + kGap;
    }
    const int column = std::max(0, right - left);
    const int title = _title->heightForWidth(column);
    int descriptionHeight = 0;
    if (!_description->isHidden())
        descriptionHeight = _description->hasHeightForWidth() ? _description->heightForWidth(column)
                                                              : _description->sizeHint().height();
    g.title = QRect(left, kPadding, column, title);
    g.description = QRect(left, kPadding + title + 2, column, descriptionHeight);
    g.close = QRect(width - kPadding - kCloseSize + 8, kPadding - 8 + 2, kCloseSize, kCloseSize);
    g.height = std::max(kPadding + title + (descriptionHeight ? 2 + descriptionHeight : 0) + kPadding,
                        kPadding * 2 + std::max(g.icon.height(), 20));
    return g;
}

QSize ToastView::sizeHint() const
{
    const KitTheme* theme = _theme.theme();
    const int width = theme ? int(theme->toastStyle.width) : 356;
    return QSize(width, heightForWidth(width));
}

int ToastView::heightForWidth(int width) const
{
    return layoutFor(width).height;
}

QColor ToastView::kitForeground(const KitTheme& theme) const
{
    return variantOf(theme.toastStyle, _toast.variant).foreground;
}

QString ToastView::accessibleText() const
{
    const auto* description = qobject_cast<const KitText*>(_description);
    return description && !description->text().isEmpty() ? _toast.title + QStringLiteral(". ") + description->text()
                                                         : _toast.title;
}

void ToastView::setTitle(const QString& title)
{
    if (title == _toast.title)
        return;
    _toast.title = title;
    _title->setText(title);
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    Q_EMIT reshaped();
}

bool ToastView::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        Q_EMIT reshaped();
    return QWidget::event(event);
}

void ToastView::paintEvent(QPaintEvent*)
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return;
    const KitToastStyle& style = theme->toastStyle;
    const KitToastStyle::Variant& colors = variantOf(style, _toast.variant);
    KitDecoration card = style.decoration;
    card.fill = colors.fill;
    if (card.shape.side)
        card.shape.side->color = colors.border;
    QPainter painter(this);
    card.paint(painter, rect());
}

void ToastView::resizeEvent(QResizeEvent*)
{
    const Geometry g = layoutFor(width());
    if (_toast.icon)
        _toast.icon->setGeometry(g.icon);
    _title->setGeometry(g.title);
    _description->setGeometry(g.description);
    _close->setGeometry(g.close);
}

void ToastView::enterEvent(QEnterEvent*)
{
    pause();
}

void ToastView::leaveEvent(QEvent*)
{
    if (_remaining && _timer.stop_requested())
        start();
}

void ToastView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        _pressX = event->globalPosition().x();
}

void ToastView::mouseMoveEvent(QMouseEvent* event)
{
    if (!_pressX)
        return;
    _drag = event->globalPosition().x() - *_pressX;
    Q_EMIT dragged();
}

void ToastView::mouseReleaseEvent(QMouseEvent*)
{
    if (!_pressX)
        return;
    _pressX.reset();
    if (std::abs(_drag) > width() / 3.0)
        return _dismiss();
    _drag = 0;
    Q_EMIT dragged();
}

} // namespace qb
