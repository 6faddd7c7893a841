#include "features/composer/screens/open_composer.h"

#include "core/widgets/sheets/app_sheet.h"

namespace qb {

ComposerStandIn::ComposerStandIn(ComposerIntent intent, QWidget* parent) : QWidget(parent), _intent(std::move(intent))
{
    setFixedHeight(standInHeight);
    setAccessibleName(QStringLiteral("Composer"));
}

QCoro::Task<> openComposer(QWidget* from, ComposerIntent intent)
{
    std::function<QWidget*(std::function<void(bool)>)> build = [intent](std::function<void(bool)>) {
        return new ComposerStandIn(intent);
    };
    // Built before the await: g++ 12 mishandles temporaries inside one.
    QCoro::Task<std::optional<bool>> closed = showAppSheet<bool>(from, std::move(build));
    co_await std::move(closed);
}

} // namespace qb
