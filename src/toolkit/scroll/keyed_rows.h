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
        QHash<QString, Item> byKey;
        byKey.reserve(items.size());
        for (const Item& item : items) {
            QString key = _keyOf(item);
            byKey.insert(key, item);
            keys.append(std::move(key));
        }
        _items = std::move(byKey);
        applyKeys(keys);
    }

    Row* rowFor(const QString& key) const { return static_cast<Row*>(widgetFor(key)); }

protected:
    QWidget* buildRow(const QString& key) override { return _create(_items.value(key)); }
    void refreshRow(QWidget* row, const QString& key) override { static_cast<Row*>(row)->apply(_items.value(key)); }

private:
    std::function<QString(const Item&)> _keyOf;
    std::function<Row*(const Item&)> _create;
    QHash<QString, Item> _items;
};

} // namespace qb
