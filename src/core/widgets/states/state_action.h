#pragma once

#include "desktop_kit/kit_button.h"

#include <functional>

namespace qb {

// The button of the state views: the kit's outline button, or its ghost one, hugging its content; the
// label shrinks (and elides) when space runs short; an optional leading icon view.
class StateAction : public KitButton {
    Q_OBJECT
public:
    StateAction(const QString& label, std::function<void()> onPressed, bool ghost = false, QWidget* icon = nullptr,
                QWidget* parent = nullptr);

    void setText(const QString& label);
};

} // namespace qb
