#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <any>
#include <functional>
#include <memory>

namespace qb {

class PageKey;

// A page's arguments: text keys to values of any type, read by the route that made the page.
using PageArguments = QHash<QString, std::any>;

// One entry of a page list. Pages compare by identity: the same route opened twice is two pages. A page
// owns the widget that shows it (made once, moved between navigators, never rebuilt) and deletes it
// later when the page goes; navigators only borrow that widget.
class AdaptivePage {
public:
    struct Options {
        QString name;
        // Empty: the name itself.
        QString key = {};
        std::optional<PageArguments> arguments = {};
        bool fullscreenDialog = false;
        bool canPop = true;
        // Holds a counted key alive for as long as the page.
        std::shared_ptr<const PageKey> keyClaim = {};
        // What the route read from the arguments, for the factory that makes the page's widget.
        std::any route = {};
    };
    using BackInterceptor = std::function<bool()>;

    explicit AdaptivePage(Options options);
    ~AdaptivePage();
    AdaptivePage(const AdaptivePage&) = delete;
    AdaptivePage& operator=(const AdaptivePage&) = delete;

    const QString& name() const { return _options.name; }
    const QString& key() const { return _options.key; }
    const std::optional<PageArguments>& arguments() const { return _options.arguments; }
    const std::any& route() const { return _options.route; }
    // Pages are never rebuilt when covered.
    bool maintainState() const { return true; }
    bool fullscreenDialog() const { return _options.fullscreenDialog; }
    bool canPop() const { return _options.canPop; }

    QWidget* widget() const { return _widget; }
    // Takes ownership of the page's widget; a previous one is deleted later.
    void setWidget(QWidget* widget);
    // Gives the widget up without deleting it, for a page with the same key that takes over its state.
    QWidget* takeWidget();

    // Interceptors are asked last first; one that answers true has handled the back request.
    int addBackInterceptor(BackInterceptor interceptor);
    void removeBackInterceptor(int id);
    bool interceptBack() const;

private:
    struct Interceptor {
        int id;
        BackInterceptor handle;
    };

    Options _options;
    QPointer<QWidget> _widget;
    QList<Interceptor> _interceptors;
    int _nextInterceptor = 0;
};

using PagePtr = std::shared_ptr<AdaptivePage>;
using Pages = QList<PagePtr>;
// Shared and never changed once made, so "the very list" is pointer equality.
using PageList = std::shared_ptr<const Pages>;

} // namespace qb
