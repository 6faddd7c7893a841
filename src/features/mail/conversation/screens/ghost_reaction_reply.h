#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/language.h"

#include <QWidget>
#include <functional>

namespace qb {

class KitIcon;
class TappableArea;

// The pill that invites a reaction to the one letter that asks for it: the react glyph and "How was
// it?", on the container colour with an outline-variant border. It taps, announced as "React".
class GhostReactionReply : public QWidget {
    Q_OBJECT
public:
    GhostReactionReply(std::function<void()> onTap, Language language, QWidget* parent = nullptr);

    TappableArea* area() const { return _area; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    KitIcon* _icon;
    QWidget* _body;
    TappableArea* _area;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
