#pragma once

#include "toolkit/scroll/keyed_rows_base.h"

#include <concepts>

namespace qb {

// A row that can show another item as a new row of that item would; false when it cannot (then it goes).
template <class Row, class Item>
concept ReusableRow = requires(Row& row, const Item& item)
{
    {
        row.reuse(item)
        } -> std::convertible_to<bool>;
};

// A list view that keeps a widget per id: apply(list) diffs by id; a surviving id keeps its widget and gets
// apply(item), new ids get new widgets (made by `create`, lazily, near the viewport), removed ids depart.
// Row is a QWidget with `void apply(const Item&)`; Item needs no default value. A row with
// `bool reuse(const Item&)` is pooled when it scrolls away and taken again for a new key (see KeyedRowsBase).
template <class Item, class Row> class KeyedRows : public KeyedRowsBase {
public:
    KeyedRows(std::function<QString(const Item&)> keyOf, std::function<Row*(const Item&)> create,
              double estimatedRowHeight = 48, QWidget* parent = nullptr)
        : KeyedRowsBase(estimatedRowHeight, parent), _keyOf(std::move(keyOf)), _create(std::move(create))
    {
    }

    // Puts a header row before each run of neighbouring items of one section, made by `createHeader` from
    // the run's first item (a header shows what its section's items share). Headers are rows of the diff
    // like any other: the n-th run of a section keeps its header widget for as long as that run exists.
    // Takes effect at the next apply.
    void setSections(std::function<QString(const Item&)> sectionOf, std::function<QWidget*(const Item&)> createHeader)
    {
        _sectionOf = std::move(sectionOf);
        _createHeader = std::move(createHeader);
    }

    void apply(const QList<Item>& items)
    {
        QList<QString> keys;
        QList<qsizetype> itemOfKey;
        keys.reserve(items.size());
        itemOfKey.reserve(items.size());
        QHash<QString, int> runs;
        QString section;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (_sectionOf) {
                QString next = _sectionOf(items[i]);
                if (i == 0 || next != section) {
                    keys.append(headerKey(next, ++runs[next]));
                    itemOfKey.append(i);
                }
                section = std::move(next);
            }
            keys.append(_keyOf(items[i]));
            itemOfKey.append(i);
        }
        // Most lists change items in place: the order, and with it the index by key, stays.
        if (keys != _keys) {
            _index.clear();
            _index.reserve(keys.size());
            for (qsizetype i = 0; i < keys.size(); ++i)
                _index.insert(keys[i], itemOfKey[i]);
            _keys = std::move(keys);
        }
        _items = items;
        applyKeys(_keys);
    }

    Row* rowFor(const QString& key) const { return static_cast<Row*>(widgetFor(key)); }
    // The header of the first run of `section`, when it is built.
    QWidget* headerFor(const QString& section) const { return widgetFor(headerKey(section, 1)); }

protected:
    QWidget* buildRow(const QString& key) override
    {
        return isHeaderKey(key) ? _createHeader(itemFor(key)) : _create(itemFor(key));
    }
    void refreshRow(QWidget* row, const QString& key) override
    {
        if (!isHeaderKey(key))
            static_cast<Row*>(row)->apply(itemFor(key));
    }
    bool poolsRows() const override { return ReusableRow<Row, Item>; }
    bool reuseRow(QWidget* row, const QString& key) override
    {
        if constexpr (ReusableRow<Row, Item>) {
            return !isHeaderKey(key) && static_cast<Row*>(row)->reuse(itemFor(key));
        }
        return false;
    }

private:
    // The last item with `key` (a header's: the first item of its run). Rows are asked only for keys of
    // the last apply.
    const Item& itemFor(const QString& key) const { return _items[_index.value(key)]; }

    std::function<QString(const Item&)> _keyOf;
    std::function<Row*(const Item&)> _create;
    std::function<QString(const Item&)> _sectionOf;
    std::function<QWidget*(const Item&)> _createHeader;
    QList<Item> _items;
    QList<QString> _keys;
    QHash<QString, qsizetype> _index;
};

} // namespace qb
