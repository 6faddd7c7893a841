#pragma once

#include "core/app/theme/theme_scope.h"
#include "toolkit/scope.h"

#include <QWidget>

namespace qb {

// A sheet's card: the surface-container colour in a continuous 24 px shape with a 1 px outline-variant
// side, its one content view filling it.
class AppSheetCard : public QWidget {
    Q_OBJECT
public:
    explicit AppSheetCard(QWidget* parent = nullptr);

    void setContent(QWidget* content);
    QWidget* content() const { return _content; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _content = nullptr;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
