#pragma once

#include "features/composer/data/composer_draft.h"

#include <QCoroTask>
#include <memory>

namespace qb {

class DraftStore;
struct ComposerIntent;

// The composer's draft slots over the draft store: one per way of opening the composer.
class ComposerDrafts {
public:
    explicit ComposerDrafts(std::shared_ptr<DraftStore> store);

    static QString keyFor(const ComposerIntent& intent);

    // None when the slot is empty. A payload the reader rejects is logged, removed and counts as none.
    [[nodiscard]] QCoro::Task<std::optional<ComposerDraft>> load(const ComposerIntent& intent) const;
    [[nodiscard]] QCoro::Task<> save(const ComposerIntent& intent, const ComposerDraft& draft) const;
    [[nodiscard]] QCoro::Task<> clear(const ComposerIntent& intent) const;

private:
    std::shared_ptr<DraftStore> _store;
};

} // namespace qb
