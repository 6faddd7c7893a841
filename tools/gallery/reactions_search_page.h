#pragma once

#include "toolkit/brightness.h"

#include <QLocale>
#include <QWidget>
#include <memory>
#include <vector>

class QTextStream;

namespace qb {

class OptionSearchChip;
class ReactionPanel;
class ReactionSegments;
class TextFieldController;

// The reaction panel in its states (no reaction; Good with a sent message; editing with Send enabled; a
// removed message; a hovered segment leaning into its preview; Love it at the peak of its pulse) and the
// search header (the bar idle with a typed chip and free text, busy with a choice chip whose menu is
// open, sort chips beside a quick filter chip), in one theme and language.
class ReactionsSearchPanel : public QWidget {
    Q_OBJECT
public:
    ReactionsSearchPanel(Brightness brightness, QLocale::Language language, QWidget* parent = nullptr);
    ~ReactionsSearchPanel() override;

    // Hovers a segment and taps Love it; the page then moves time to the pulse's peak.
    void stage();
    // Opens the choice chip's menu.
    void openMenu();

private:
    class Owner;
    ReactionPanel* addPanel(const QString& caption, Owner* owner);

    // The panels only hold weak pointers to their owners' controllers.
    std::vector<std::unique_ptr<Owner>> _owners;
    ReactionSegments* _hovered = nullptr;
    ReactionPanel* _pulsing = nullptr;
    OptionSearchChip* _choice = nullptr;
};

// The page "reactions-search": light and dark, English and Russian; with a screenshot path it saves the
// staged sheet there and quits with `okCode`.
int showReactionsSearch(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
