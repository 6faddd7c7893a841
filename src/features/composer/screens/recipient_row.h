#pragma once

#include <QWidget>
#include <functional>

namespace qb {

class KitText;
class TappableArea;

// One selectable recipient: the leading avatar, the label on one line (strong while selected) and the
// selection circle at the end, filled with a check while selected. A tap gives the selection click,
// then runs the callback.
class RecipientRow : public QWidget {
    Q_OBJECT
public:
    RecipientRow(const QString& label, QWidget* leading, std::function<void()> onTap, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }

    TappableArea* area() const { return _area; }
    KitText* label() const { return _label; }

private:
    class SelectionCircle;

    KitText* _label;
    SelectionCircle* _circle;
    TappableArea* _area;
    bool _selected = false;
};

} // namespace qb
