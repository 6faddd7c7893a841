#pragma once

#include "core/app/l10n/app_localizations_scope.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class PillChipFace;
class SearchTapArea;

// A sort choice of the search header: the icon and label, and while selected the direction's arrow
// (down for true, up for false, none when unset). Assistive technology reads it as a checkable button,
// checked while selected, described by its direction.
class SortChip : public QWidget {
    Q_OBJECT
public:
    SortChip(QString label, char32_t icon, bool selected, std::optional<bool> direction, std::function<void()> onTap,
             QWidget* parent = nullptr);

    void setSelected(bool selected, std::optional<bool> direction);
    PillChipFace* face() const { return _face; }
    SearchTapArea* tapArea() const { return _tap; }

private:
    void describe();

    QString _label;
    char32_t _icon;
    bool _selected;
    std::optional<bool> _direction;
    PillChipFace* _face;
    SearchTapArea* _tap;
    ScopeLink<AppLocalizationsScope> _localizations;
};

// A header chip that adds a filter: a plus and the muted label.
class QuickFilterChip : public QWidget {
    Q_OBJECT
public:
    QuickFilterChip(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);

    SearchTapArea* tapArea() const { return _tap; }

private:
    SearchTapArea* _tap;
};

} // namespace qb
