#pragma once

#include "core/data/sources/remote/mock/mock_scenario.h"
#include "features/composer/scope/composer_scope.h"
#include "support/ui/screen/screen_host.h"

#include <QVBoxLayout>

namespace qb {

// The composer's parts in a sheet of their own under a composer over the quiet world, as the composer
// sheet places them.
class ComposerParts : public ScreenHost {
protected:
    void SetUp() override
    {
        ScreenHost::SetUp();
        useScenario(MockScenario::quiet);
        sheet = new QWidget;
        scope = new ComposerScope(sheet, ComposerIntent::blank(), sharedApi(), drafts);
        column = new QVBoxLayout(sheet);
        open(sheet);
    }

    // Placed at the end of the sheet, as a part the composer shows from now on.
    template <class W> W* add(W* part)
    {
        column->addWidget(part);
        settle();
        return part;
    }
    const ComposerState& state() const { return scope->state(); }

    QWidget* sheet = nullptr;
    ComposerScope* scope = nullptr;
    QVBoxLayout* column = nullptr;
};

} // namespace qb
