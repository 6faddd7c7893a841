#pragma once

#include "core/app/theme/theme_scope.h"
#include "toolkit/scope.h"
#include "toolkit/view_padding_scope.h"

#include <QWidget>

namespace qb {

// The band along the top edge that dissolves the content scrolled under it into the surface colour: 48 px
// plus the top inset (the caption band included), drawn only while the amount is above 0. It takes no
// pointer events; its parent places it across the top.
class ScrollEdgeShadow : public QWidget {
    Q_OBJECT
public:
    explicit ScrollEdgeShadow(QWidget* parent = nullptr);

    double dissolve() const { return _dissolve; }
    // Repaints only when the amount changes.
    void setDissolve(double dissolve);
    // The band's height: 48 plus the top inset.
    int bandHeight() const;
    // How often a change of the amount asked for a repaint. (Content scrolling below repaints the band as
    // well: a widget paints over whatever moves under it.)
    int repaintRequests() const { return _requests; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _dissolve = 0;
    int _requests = 0;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<ViewPaddingScope> _padding;
};

} // namespace qb
