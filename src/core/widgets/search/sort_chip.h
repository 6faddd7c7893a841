#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class PillChipFace;
class TappableArea;

// A sort choice of the search header: the icon and label, and while selected the direction's arrow
// (down for true, up for false, none when unset).
class SortChip : public QWidget {
    Q_OBJECT
public:
    SortChip(QString label, char32_t icon, bool selected, std::optional<bool> direction, std::function<void()> onTap,
             QWidget* parent = nullptr);

    void setSelected(bool selected, std::optional<bool> direction);
    PillChipFace* face() const { return _face; }
    TappableArea* tapArea() const { return _tap; }

private:
    QString _label;
    char32_t _icon;
    PillChipFace* _face;
    TappableArea* _tap;
};

// A header chip that adds a filter: a plus and the muted label.
class QuickFilterChip : public QWidget {
    Q_OBJECT
public:
    QuickFilterChip(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);

    TappableArea* tapArea() const { return _tap; }

private:
    TappableArea* _tap;
};

} // namespace qb
