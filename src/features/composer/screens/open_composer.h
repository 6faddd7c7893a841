#pragma once

#include "features/composer/models/composer_intent.h"

#include <QCoroTask>
#include <QWidget>

namespace qb {

// Shows the composer for `intent` as a sheet over the frame above `from`; done when the sheet closes.
// Until the letter is built, the sheet is empty and only holds the intent.
[[nodiscard]] QCoro::Task<> openComposer(QWidget* from, ComposerIntent intent);

// The composer's place in the sheet meanwhile.
class ComposerStandIn : public QWidget {
    Q_OBJECT
public:
    static constexpr int standInHeight = 320;

    explicit ComposerStandIn(ComposerIntent intent, QWidget* parent = nullptr);

    const ComposerIntent& intent() const { return _intent; }

private:
    ComposerIntent _intent;
};

} // namespace qb
