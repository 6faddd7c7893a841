#pragma once

#include "toolkit/brightness.h"

#include <QWidget>
#include <memory>

namespace qb {

class AppNavigatorWidget;
class PageFactory;

// A navigator over numbered placeholder pages, with push, pop and replace and a back button, under the
// kit theme of one brightness.
class NavigatorPanel : public QWidget {
    Q_OBJECT
public:
    explicit NavigatorPanel(Brightness brightness);
    ~NavigatorPanel() override;

    void push();
    void pop();
    void replace();
    // A push whose transition stands still halfway, for the screenshot.
    void pushFrozenHalfway();

private:
    std::unique_ptr<PageFactory> _factory;
    AppNavigatorWidget* _navigator;
    int _made = 0;
};

} // namespace qb
