#pragma once

#include "core/utils/formatting/relative_date_bucket.h"
#include "core/widgets/scroll/departing_row.h"
#include "features/library/models/library_share.h"

class QVBoxLayout;

namespace qb {

// One share as a row of the library feed: where its rule goes and whether it is leaving its list.
struct LibraryFeedEntry {
    LibraryShare share;
    // The first row of a list ends with its own rule; every later one starts with one.
    bool leadingRule = false;
    bool departing = false;
    // The archive's group of the share.
    RelativeDateBucket bucket = RelativeDateBucket::today;

    bool operator==(const LibraryFeedEntry&) const = default;
};

// A card of the library feed, told of each new copy of its share.
class LibraryCard : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void apply(const LibraryShare& share) = 0;
};

// A card and its hairline rule, each in the readable column, folding away while the share departs.
class LibraryFeedRow : public DepartingRow {
    Q_OBJECT
public:
    // `makeCard` is given the row's column, so the card is made inside the view tree.
    LibraryFeedRow(const LibraryFeedEntry& entry, const std::function<LibraryCard*(QWidget* parent)>& makeCard,
                   QWidget* parent);

    void apply(const LibraryFeedEntry& entry);

    LibraryCard* card() const { return _card; }
    bool leadingRule() const { return _leadingRule; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    void placeRule(bool leading);

    LibraryCard* _card;
    QWidget* _cardColumn;
    QWidget* _ruleColumn;
    QVBoxLayout* _column;
    bool _leadingRule;
};

} // namespace qb
