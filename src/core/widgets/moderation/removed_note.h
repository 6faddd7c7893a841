#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/moderation_rule.h"
#include "toolkit/scope.h"

#include <QWidget>

class QLabel;

namespace qb {

// Stands in a letter or a library card for a note moderation removed: a 3 px outline-variant border
// along its start edge, 12 px, then the muted text. With `showRule` (the viewer wrote the note) the rule
// is named, and below it a line says where to write when a support address is configured.
class RemovedNote : public QWidget {
    Q_OBJECT
public:
    RemovedNote(ModerationRule rule, bool showRule, QWidget* parent = nullptr);

    QLabel* text() const { return _text; }
    // None without the rule or without a support address.
    QLabel* support() const { return _support; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void apply();

    ModerationRule _rule;
    bool _showRule;
    QLabel* _text;
    QLabel* _support = nullptr;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
