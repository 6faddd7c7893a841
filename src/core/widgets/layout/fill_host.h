#pragma once

#include <QWidget>

namespace qb {

// A box that one view fills: the pane, rail and content hosts of the layout shells, which carry the
// scopes (chrome slice, padding, content area) their view sees.
class FillHost : public QWidget {
public:
    FillHost(QWidget* view, QWidget* parent);

    QWidget* view() const { return _view; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _view;
};

} // namespace qb
