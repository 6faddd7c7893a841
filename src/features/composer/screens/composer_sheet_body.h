#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/sheets/app_sheet_body.h"

namespace qb {

class ComposerLetter;

// The composer sheet's content: the letter, scrollable with 24 px all round, in a group assistive
// technology hears as "Send music".
class ComposerSheetBody : public AppSheetBody {
    Q_OBJECT
public:
    static constexpr int inset = 24;

    explicit ComposerSheetBody(QWidget* parent = nullptr);

    ComposerLetter* letter() const { return _letter; }
    QWidget* group() const { return child(); }

private:
    ComposerLetter* _letter;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
