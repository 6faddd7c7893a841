#include "core/widgets/reaction/panel/size_reveal.h"

#include <QEvent>
#include <QtMath>

namespace qb {

SizeReveal::SizeReveal(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _animation.setDuration(int(duration.count()));
    _animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _shown = value.toDouble();
        updateGeometry();
    });
}

void SizeReveal::setContent(QWidget* content)
{
    if (content == _content)
        return;
    if (_content) {
        // Later: the old content may be the one whose callback led here.
        _content->hide();
        _content->deleteLater();
    }
    _content = content;
    if (_content) {
        _content->setParent(this);
        _content->show();
        // Measured afresh: the layouts inside still hold the sizes from before the theme reached them.
        for (QWidget* inner : _content->findChildren<QWidget*>())
            inner->updateGeometry();
        placeContent();
    }
    retarget();
}

void SizeReveal::settle()
{
    _animation.stop();
    _target = contentHeight();
    _shown = _target;
    placeContent();
    updateGeometry();
}

int SizeReveal::contentHeight() const
{
    if (!_content)
        return 0;
    const int width = this->width() > 0 ? this->width() : _content->sizeHint().width();
    return _content->hasHeightForWidth() ? _content->heightForWidth(width) : _content->sizeHint().height();
}

void SizeReveal::retarget()
{
    const int target = contentHeight();
    if (target == _target)
        return;
    // A box not on screen has nothing to ease from: it stands at its content's height, as a new box would,
    // so a row built out of sight (for the keyboard, say) comes with its parts in place.
    if (!isVisible()) {
        settle();
        return;
    }
    _target = target;
    _animation.stop();
    _animation.setStartValue(_shown);
    _animation.setEndValue(double(target));
    _animation.start();
}

QSize SizeReveal::sizeHint() const
{
    return {_content ? _content->sizeHint().width() : 0, qCeil(_shown)};
}

bool SizeReveal::event(QEvent* event)
{
    // The content's size changed (a line more, a line less): the box follows it.
    if (event->type() == QEvent::LayoutRequest) {
        placeContent();
        retarget();
    }
    return QWidget::event(event);
}

void SizeReveal::resizeEvent(QResizeEvent*)
{
    placeContent();
    retarget();
}

void SizeReveal::placeContent()
{
    if (_content)
        _content->setGeometry(0, 0, width(), contentHeight());
}

} // namespace qb
