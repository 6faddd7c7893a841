#pragma once

#include "features/composer/scope/composer_scope.h"

#include <QWidget>

namespace qb {

class VibePicker;

// The composer's vibe: a vibe picker showing the composer's vibe; a choice sets it, and tapping the
// chosen vibe again clears it.
class VibeZone : public QWidget {
    Q_OBJECT
public:
    explicit VibeZone(QWidget* parent = nullptr);

    VibePicker* picker() const { return _picker; }

private:
    VibePicker* _picker;
    ScopeLink<ComposerScope> _composer;
};

} // namespace qb
