#include "features/mail/screens/mail_book_row.h"

#include "features/mail/screens/correspondent_row.h"
#include "features/mail/screens/self_row.h"

#include <QResizeEvent>

namespace qb {

MailBookRow::MailBookRow(const MailBookEntry& entry, OnCorrespondent onOpen, OnCorrespondent onSendTrack,
                         QWidget* parent)
    : QWidget(parent)
{
    if (entry.correspondent.isSelf) {
        _self = new SelfRow({.correspondent = entry.correspondent,
                             .fresh = entry.fresh,
                             .selected = entry.selected,
                             .onOpen = std::move(onOpen)},
                            this);
    } else {
        _friend = new CorrespondentRow({.correspondent = entry.correspondent,
                                        .selected = entry.selected,
                                        .onOpen = std::move(onOpen),
                                        .onSendTrack = std::move(onSendTrack),
                                        .fresh = entry.fresh,
                                        .departing = entry.departing},
                                       this);
    }
}

void MailBookRow::apply(const MailBookEntry& entry)
{
    if (_self)
        _self->apply(entry.correspondent, entry.fresh, entry.selected);
    else
        _friend->apply(entry.correspondent, entry.selected, entry.fresh, entry.departing);
}

QWidget* MailBookRow::row() const
{
    return _self ? static_cast<QWidget*>(_self) : _friend;
}

int MailBookRow::rowWidth(int width) const
{
    return std::clamp(width - 2 * inset, 0, maxWidth);
}

QSize MailBookRow::sizeHint() const
{
    const QSize hint = row()->sizeHint();
    return {hint.width() + 2 * inset, hint.height() + gap};
}

int MailBookRow::heightForWidth(int width) const
{
    const QWidget* child = row();
    const int w = rowWidth(width);
    return (child->hasHeightForWidth() ? child->heightForWidth(w) : child->sizeHint().height()) + gap;
}

bool MailBookRow::event(QEvent* event)
{
    // The row inside folded or grew: the list measures this one again.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

void MailBookRow::resizeEvent(QResizeEvent*)
{
    const int w = rowWidth(width());
    row()->setGeometry((width() - w) / 2, 0, w, std::max(height() - gap, 0));
}

} // namespace qb
