#pragma once

#include "toolkit/scroll/scroll_content.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace qb {

// The keyed list under KeyedRows, without its item type: rows in order by key, each with its height (the
// last measured one, an estimate until first built) and its widget while it is near the viewport. Inside a
// ScrollView only rows within about one viewport beyond the visible range exist as widgets; elsewhere every
// row is built. Removed rows run their departure, then go.
class KeyedRowsBase : public QWidget, public ScrollContent {
    Q_OBJECT
public:
    // Lets a removed row leave (a fold); it calls `done` once it has left. Without one a row goes at once.
    using Departure = std::function<void(QWidget* row, std::function<void()> done)>;

    explicit KeyedRowsBase(double estimatedRowHeight = 48, QWidget* parent = nullptr);
    ~KeyedRowsBase() override;

    void setDeparture(Departure departure) { _departure = std::move(departure); }

    // Rows in order, departing ones included.
    int count() const { return int(_rows.size()); }
    // Rows that exist as widgets now.
    int liveCount() const { return _live; }
    // The widget of the row with `key` that is not departing, when it is built.
    QWidget* widgetFor(const QString& key) const;

    ScrollContentLayout layoutContent(double pixels, double viewportExtent, int crossExtent, bool reversed) override;
    QSize sizeHint() const override;

protected:
    // The order of keys now; survivors keep their widgets (told through `refreshRow`), new keys get rows
    // when they come near the viewport, removed keys depart.
    void applyKeys(const QList<QString>& keys);
    virtual QWidget* buildRow(const QString& key) = 0;
    virtual void refreshRow(QWidget* row, const QString& key) = 0;

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Slot {
        QString key;
        double height = 0;
        QPointer<QWidget> widget;
        bool departing = false;
    };

    // The rows are `keys` in that order, none departing.
    bool sameOrder(const QList<QString>& keys) const;
    void relayout();
    void drop(QWidget* widget);
    void departed(QWidget* widget);
    void updateTops();
    double measure(QWidget* widget) const;
    int rowAt(double y) const;

    double _estimate;
    Departure _departure;
    QList<Slot> _rows;
    // The top of each row and, last, the total; valid unless `_topsDirty`.
    QList<double> _tops;
    bool _topsDirty = true;
    // Built rows must be measured again (a width change, new items, a row asking for a layout).
    bool _remeasure = false;
    int _live = 0;
    int _width = -1;
};

} // namespace qb
