#pragma once

#include "toolkit/navigation/page_factory.h"

#include <memory>

namespace qb {

class LarkMoorAPI;

// The widgets of the root page list: the shell, whose feeds read `api`, and the sign-in screen.
class RootPageFactory : public PageFactory {
public:
    explicit RootPageFactory(std::shared_ptr<LarkMoorAPI> api) : _api(std::move(api)) {}

    QWidget* createWidget(const AdaptivePage& page) override;

private:
    std::shared_ptr<LarkMoorAPI> _api;
};

} // namespace qb
