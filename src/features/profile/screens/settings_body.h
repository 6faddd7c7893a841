#pragma once

#include "toolkit/scope.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/view_padding_scope.h"

#include <QList>

class QVBoxLayout;

namespace qb {

class SettingsPageHeading;

// The scrolling body of a settings page: the page's heading, then its children in a column at most
// 640 wide (never closer than 16 to the sides), clear of the view's bottom inset by 32.
class SettingsBody : public ScrollView {
    Q_OBJECT
public:
    static constexpr int readableWidth = 640;
    static constexpr int minSide = 16;

    explicit SettingsBody(QList<QWidget*> children = {}, QWidget* parent = nullptr);

    SettingsPageHeading* heading() const { return _heading; }
    QVBoxLayout* column() const { return _column; }
    // The inset on each side at a width.
    static int sideAt(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void inset();

    SettingsPageHeading* _heading;
    QVBoxLayout* _column;
    ScopeLink<ViewPaddingScope> _padding;
};

} // namespace qb
