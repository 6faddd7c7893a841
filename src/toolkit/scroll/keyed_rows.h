#pragma once

#include "toolkit/scroll/keyed_rows_base.h"

namespace qb {

// A list view that keeps a widget per id: apply(list) diffs by id; a surviving id keeps its widget and gets
// apply(item), new ids get new widgets (made by `create`, lazily, near the viewport), removed ids depart.
// Row is a QWidget with `void apply(const Item&)`.
template <class Item, class Row> class KeyedRows : public KeyedRowsBase {
public:
    KeyedRows(std::function<QString(const Item&)> keyOf, std::function<Row*(const Item&)> create,
              double estimatedRowHeight = 48, QWidget* parent = nullptr)
        : KeyedRowsBase(estimatedRowHeight, parent), _keyOf(std::move(keyOf)), _create(std::move(create))
    {
    }

    void apply(const QList<Item>& items)
    {
        QList<QString> keys;
        keys.reserve(items.size());
        for (const Item& item : items)
            keys.append(_keyOf(item));
        // Most lists change items in place: the order, and with it the index by key, stays.
        if (keys != _keys) {
            _index.clear();
            _index.reserve(keys.size());
            for (qsizetype i = 0; i < keys.size(); ++i)
                _index.insert(keys[i], i);
            _keys = std::move(keys);
        }
        _items = items;
        applyKeys(_keys);
    }

    Row* rowFor(const QString& key) const { return static_cast<Row*>(widgetFor(key)); }

protected:
    QWidget* buildRow(const QString& key) override { return _create(itemFor(key)); }
    void refreshRow(QWidget* row, const QString& key) override { static_cast<Row*>(row)->apply(itemFor(key)); }

private:
    // The last item with `key`.
    Item itemFor(const QString& key) const
    {
        const auto found = _index.constFind(key);
        return found == _index.cend() ? Item{} : _items[*found];
    }

    std::function<QString(const Item&)> _keyOf;
    std::function<Row*(const Item&)> _create;
    QList<Item> _items;
    QList<QString> _keys;
    QHash<QString, qsizetype> _index;
};

} // namespace qb
