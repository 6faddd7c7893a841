#pragma once

#include "features/shell/screens/app_pages.h"
#include "toolkit/navigation/page_factory.h"

#include <memory>

namespace qb {

class LarkMoorAPI;
class PageRegistry;

// The widgets of the root page list, from the pages the features registered by route (the shell's feeds
// read `api`); a route nobody registered shows a placeholder.
class RootPageFactory : public PageFactory {
public:
    explicit RootPageFactory(std::shared_ptr<LarkMoorAPI> api, const PageRegistry& pages = appPages())
        : _api(std::move(api)), _pages(pages)
    {
    }

    QWidget* createWidget(const AdaptivePage& page) override;

private:
    std::shared_ptr<LarkMoorAPI> _api;
    const PageRegistry& _pages;
};

} // namespace qb
