#pragma once

#include "core/app/theme/theme_scope.h"
#include "toolkit/scope.h"

#include <QLabel>

namespace qb {

// The upper-case caption of a settings group (Cyrillic too), in the muted small label style.
class SectionLabel : public QLabel {
    Q_OBJECT
public:
    explicit SectionLabel(const QString& label, QWidget* parent = nullptr);

private:
    ScopeLink<ThemeScope> _theme;
};

// A caption, a 12 px gap and a hairline filling the rest of the row, 20 px of space above and 8 below, in the
// 640 px readable column (without the title line's insets), so it lines up with the feed's text.
class FeedSectionHeader : public QWidget {
    Q_OBJECT
public:
    explicit FeedSectionHeader(const QString& label, QWidget* parent = nullptr);

    SectionLabel* label() const { return _label; }

private:
    SectionLabel* _label;
};

} // namespace qb
