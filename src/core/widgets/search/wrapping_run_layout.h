#pragma once

#include <QLayout>
#include <QList>

namespace qb {

// Items left to right, wrapping onto new lines, with one spacing between items and between lines; each
// item is centred across its line, which is as tall as its tallest item and at least the minimum.
class WrappingRunLayout : public QLayout {
public:
    explicit WrappingRunLayout(int spacing, QWidget* parent = nullptr);
    ~WrappingRunLayout() override;

    void addItem(QLayoutItem* item) override;
    void insertWidget(int index, QWidget* widget);
    // A line holding only lower items keeps this height, so that a taller one coming does not move them.
    void setMinimumLineHeight(int height);
    int count() const override { return int(_items.size()); }
    QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    int place(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> _items;
    int _gap;
    int _minimumLine = 0;
};

} // namespace qb
