#pragma once

#include "toolkit/navigation/page_factory.h"

namespace qb {

// The widgets of the root page list: the shell and the sign-in screen.
class RootPageFactory : public PageFactory {
public:
    QWidget* createWidget(const AdaptivePage& page) override;
};

} // namespace qb
