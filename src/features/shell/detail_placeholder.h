#pragma once

#include "core/widgets/states/state_illustration.h"

#include <QWidget>

namespace qb {

// The detail pane while nothing is open: a quiet empty state under the window's drag strip.
class DetailPlaceholder : public QWidget {
    Q_OBJECT
public:
    DetailPlaceholder(StateIllustrationKind illustration, QString title, QString message, QWidget* parent = nullptr);
};

} // namespace qb
