#include "desktop_kit/kit_popover_entry.h"

#include <QMouseEvent>
#include <QPainter>

namespace qb {

class KitPopoverEntry::Surface : public QWidget {
public:
    explicit Surface(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (const KitTheme* theme = _theme.theme()) {
            QPainter painter(this);
            theme->popoverStyle.decoration.paint(painter, rect());
        }
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (QWidget* content = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            content->setGeometry(rect().adjusted(padding, padding, -padding, -padding));
    }

private:
    KitThemeLink _theme{this};
};

KitPopoverEntry::KitPopoverEntry(QWidget* content, std::function<void()> outsidePress)
    : _content(content), _outsidePress(std::move(outsidePress))
{
    _surface = new Surface(this);
    content->setParent(_surface);
    // Focus lands on the content, which the overlay moves into the entry.
    setFocusPolicy(Qt::NoFocus);
}

QSize KitPopoverEntry::surfaceHint() const
{
    const QSize content = _content->sizeHint();
    const int height = _content->hasHeightForWidth() ? _content->heightForWidth(content.width()) : content.height();
    return QSize(content.width() + 2 * padding, height + 2 * padding);
}

void KitPopoverEntry::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (!_surface->geometry().contains(event->position().toPoint()))
        _outsidePress();
}

void KitPopoverEntry::resizeEvent(QResizeEvent*)
{
    Q_EMIT resized();
}

} // namespace qb
