#include "toolkit/navigation/adaptive_page.h"

#include "toolkit/navigation/page_key.h"

namespace qb {

AdaptivePage::AdaptivePage(Options options) : _options(std::move(options))
{
    if (_options.key.isEmpty())
        _options.key = _options.name;
}

AdaptivePage::~AdaptivePage()
{
    if (_widget)
        _widget->deleteLater();
}

void AdaptivePage::setWidget(QWidget* widget)
{
    if (_widget == widget)
        return;
    if (_widget)
        _widget->deleteLater();
    _widget = widget;
}

QWidget* AdaptivePage::takeWidget()
{
    QWidget* widget = _widget;
    _widget = nullptr;
    return widget;
}

int AdaptivePage::addBackInterceptor(BackInterceptor interceptor)
{
    const int id = _nextInterceptor++;
    _interceptors.append({id, std::move(interceptor)});
    return id;
}

void AdaptivePage::removeBackInterceptor(int id)
{
    _interceptors.removeIf([id](const Interceptor& each) { return each.id == id; });
}

bool AdaptivePage::interceptBack() const
{
    // A copy, since an interceptor may remove itself while it answers.
    const auto interceptors = _interceptors;
    for (auto it = interceptors.crbegin(); it != interceptors.crend(); ++it) {
        if (it->handle())
            return true;
    }
    return false;
}

} // namespace qb
