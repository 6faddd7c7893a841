/*
 * Opens the composer in a sheet and finishes when that sheet closes, dropping the sheet's result.
 */
#include "features/composer/screens/open_composer.h"

#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/widgets/sheets/app_sheet.h"
#include "features/composer/scope/composer_scope.h"
#include "features/composer/screens/composer_sheet_body.h"

namespace qb {

QCoro::Task<> openComposer(QWidget* from, ComposerIntent intent)
{
    const Dependencies& dependencies = DependencyInherited::of(from);
    // The function takes its own copies of the intent and of what the dependencies return, so it
    // needs neither `from` nor the dependencies when it runs. It makes the body first, because the
    // scope is attached to it.
    std::function<QWidget*(std::function<void(bool)>)> build =
        [intent, api = dependencies.api(), drafts = dependencies.draftStore()](std::function<void(bool)>) {
            auto* body = new ComposerSheetBody;
            new ComposerScope(body, intent, api, drafts);
            return body;
        };
    // Built before the await: g++ 12 mishandles temporaries inside one.
    QCoro::Task<std::optional<bool>> closed = showAppSheet<bool>(from, std::move(build));
    co_await std::move(closed);
}

} // namespace qb
