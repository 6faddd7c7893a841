#pragma once

#include "core/app/l10n/app_localizations_scope.h"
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

// A card of the library feed, told of each new copy of its share. Its texts come from the localisations
// above it, which a card made before it is placed does not reach yet: it builds once it does, and again
// whenever they change.
class LibraryCard : public QWidget {
    Q_OBJECT
public:
    explicit LibraryCard(QWidget* parent);

    virtual void apply(const LibraryShare& share) = 0;
    // Shows another share as a new card of it would, in place.
    virtual void reuse(const LibraryShare& share) = 0;

protected:
    // Builds at once where the localisations are reachable: the end of a subclass's constructor.
    void buildWhenPlaced() { _texts.get(); }
    virtual void build() = 0;

private:
    ScopeLink<AppLocalizationsScope> _texts;
};

// A card and its hairline rule, each in the readable column, folding away while the share departs.
class LibraryFeedRow : public DepartingRow {
    Q_OBJECT
public:
    // `makeCard` is given the row's column, so the card is made inside the view tree.
    LibraryFeedRow(const LibraryFeedEntry& entry, const std::function<LibraryCard*(QWidget* parent)>& makeCard,
                   QWidget* parent);

    void apply(const LibraryFeedEntry& entry);
    // Shows another entry as a new row of it would; false for a row that has folded or an entry that is
    // leaving (a new row starts folded), which get rows of their own.
    bool reuse(const LibraryFeedEntry& entry);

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
