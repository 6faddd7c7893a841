#pragma once

#include "toolkit/navigation/page_list_navigator.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

class QStackedLayout;

namespace qb {

class NavigatorObserver;
class PageFactory;
class PageTransition;
class TimedAnimation;

// The view of a page-list navigator: one stacked layout of the pages' widgets, which it borrows from the
// pages. It keeps a surviving page's widget, hands a removed page's widget to a new page with the same
// key, makes the others through the factory, and lets removed pages go once their exit transition ends.
class AppNavigatorWidget : public QWidget {
    Q_OBJECT
public:
    struct Config {
        PageListNavigator::Config navigation;
        PageFactory* factory = nullptr;
        // Told after the view itself has shown each adopted list.
        QList<NavigatorObserver*> observers = {};
        // None: the desktop zoom.
        std::shared_ptr<const PageTransition> transition = {};
    };

    explicit AppNavigatorWidget(Config config, QWidget* parent = nullptr);
    ~AppNavigatorWidget() override;

    PageListNavigator& navigator() { return *_navigator; }
    void setObservers(QList<NavigatorObserver*> observers) { _observers = std::move(observers); }

    // The system's back request: only while the navigator is visible. The top page's interceptors are
    // asked first; then a page that may pop is removed. True when the request was handled.
    bool requestBack();

    // The nearest navigator at or above `from`, or none.
    static AppNavigatorWidget* maybeOf(const QWidget* from);
    // The page of the nearest navigator whose widget holds `from`, or none.
    static PagePtr pageOf(const QWidget* from);
    // Change or pop the nearest navigator's pages; without one, a warning and nothing else.
    static void change(const QWidget* context, const std::function<Pages(Pages)>& fn);
    static void pop(const QWidget* context);
    // A modal route outside the page list, shown on the outermost navigator's frame overlay, which the
    // guards never see. False when there is no such overlay (the entry is then deleted).
    static bool pushModal(const QWidget* context, QWidget* entry);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* widgetFor(const PagePtr& page, const Pages& previous);
    void startTransition(QPixmap from, bool forward);
    void endTransition();

    std::unique_ptr<PageListNavigator> _navigator;
    PageFactory* _factory;
    QList<NavigatorObserver*> _observers;
    std::shared_ptr<const PageTransition> _transition;
    QStackedLayout* _stack;
    // The pages shown now, and removed ones kept until their exit transition ends.
    Pages _shown;
    Pages _leaving;
    QPixmap _from;
    QPixmap _to;
    bool _forward = true;
    TimedAnimation* _animation;
    // The old top held the focus when the top last changed, and where Qt moved it on as that one hid.
    bool _focusLeft = false;
    QPointer<QWidget> _parkedFocus;
};

} // namespace qb
