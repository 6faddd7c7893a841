#include "core/app/router/page_registry.h"

#include "toolkit/navigation/adaptive_page.h"

#include <stdexcept>

namespace qb {

void PageRegistry::add(const QString& name, PageBuilder builder)
{
    if (_builders.contains(name))
        throw std::logic_error(QStringLiteral("The page \"%1\" has a builder already").arg(name).toStdString());
    _builders.insert(name, std::move(builder));
}

QWidget* PageRegistry::build(const PageRequest& request) const
{
    const auto builder = _builders.constFind(request.page.name());
    return builder == _builders.cend() ? nullptr : (*builder)(request);
}

} // namespace qb
