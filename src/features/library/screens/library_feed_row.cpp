#include "features/library/screens/library_feed_row.h"

#include "core/widgets/layout/content_column.h"
#include "core/widgets/layout/hairline.h"

#include <QVBoxLayout>
#include <cmath>

namespace qb {

LibraryCard::LibraryCard(QWidget* parent)
    : QWidget(parent),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { build(); })
{
}

LibraryFeedRow::LibraryFeedRow(const LibraryFeedEntry& entry,
                               const std::function<LibraryCard*(QWidget* parent)>& makeCard, QWidget* parent)
    : DepartingRow(new QWidget, entry.departing, parent), _leadingRule(entry.leadingRule)
{
    _column = new QVBoxLayout(child());
    // In a window narrower than the column the card keeps the page's side inset, as the search bar does:
    // text against the window's edge reads as a broken layout.
    const int side = int(ContentColumn::minInset);
    _column->setContentsMargins(side, 0, side, 0);
    _column->setSpacing(0);
    _card = makeCard(child());
    _cardColumn = new ContentColumn(_card, false, child());
    _ruleColumn = new ContentColumn(new Hairline(Qt::Horizontal), false, child());
    placeRule(_leadingRule);
}

void LibraryFeedRow::apply(const LibraryFeedEntry& entry)
{
    if (entry.leadingRule != _leadingRule) {
        _leadingRule = entry.leadingRule;
        placeRule(_leadingRule);
    }
    setDeparting(entry.departing);
    _card->apply(entry.share);
}

bool LibraryFeedRow::reuse(const LibraryFeedEntry& entry)
{
    if (hasAnimation() || entry.departing)
        return false;
    if (entry.leadingRule != _leadingRule) {
        _leadingRule = entry.leadingRule;
        placeRule(_leadingRule);
    }
    _card->reuse(entry.share);
    // Hidden in the pool, the row heard of none of its children's new sizes: it is measured afresh.
    for (QLayout* layout : findChildren<QLayout*>())
        layout->invalidate();
    return true;
}

void LibraryFeedRow::placeRule(bool leading)
{
    _column->removeWidget(_cardColumn);
    _column->removeWidget(_ruleColumn);
    _column->addWidget(leading ? _ruleColumn : _cardColumn);
    _column->addWidget(leading ? _cardColumn : _ruleColumn);
}

int LibraryFeedRow::heightForWidth(int width) const
{
    QWidget* column = child();
    const int full = column->hasHeightForWidth() ? column->heightForWidth(width) : column->sizeHint().height();
    return hasAnimation() ? int(std::lround(full * factor())) : full;
}

} // namespace qb
