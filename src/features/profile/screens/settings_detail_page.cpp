/*
 * Wraps a page body in a scaffold and publishes the page's title and back button state through a
 * scope on the page widget. The scaffold reports back button changes and the localizations link
 * supplies texts; both write to the scope, which its readers follow. Registration builds such a
 * page from a route's title entry and a body builder.
 */
#include "features/profile/screens/settings_detail_page.h"

#include "features/profile/screens/settings_page_scope.h"
#include "features/profile/screens/settings_scaffold.h"

#include <QVBoxLayout>

namespace qb {

// The scope starts with an empty title and no back button. It is declared before the frame and the
// texts link, since the callbacks of both use it.
SettingsDetailPage::SettingsDetailPage(Title title, QWidget* content, bool forceBack, QWidget* parent,
                                       std::function<void()> onBack)
    : QWidget(parent), _title(std::move(title)), _scope(new SettingsPageScope(this, {}, false)),
      _frame(new SettingsScaffold({.body = content,
                                   .backable = true,
                                   .forceBack = forceBack,
                                   .onBack = std::move(onBack),
                                   .onShowsBack = [this](bool showsBack) { _scope->setShowsBack(showsBack); }})),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) { _scope->setTitle(_title(scope.localizations())); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
}

bool SettingsDetailPage::showsBack() const
{
    return _frame->showsBack();
}

void addSettingsPage(PageRegistry& pages, Routes::Value route, PageBuilder content)
{
    pages.add(Routes(route).name(), [content = std::move(content)](const PageRequest& request) -> QWidget* {
        const std::optional<Routes::SettingsTitle> frame = Routes::settingsTitleOf(request.page);
        if (!frame)
            return nullptr;
        // The body comes first, so a builder that returns null leaves no empty frame behind.
        QWidget* body = content(request);
        return body ? new SettingsDetailPage(frame->title, body, frame->alwaysBack) : nullptr;
    });
}

} // namespace qb
