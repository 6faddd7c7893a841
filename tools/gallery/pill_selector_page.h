#pragma once

#include "toolkit/brightness.h"

#include <QWidget>

class QTextStream;

namespace qb {

class InkPillSelector;
class ReactionFeedback;

// Pill selectors in each lift (one held mid-drag, one with separators, one over slot-coloured ink, one
// with nothing selected) and the reaction glyphs at rest, in their preview pose and at the peak of each
// pulse, in one theme.
class PillSelectorPanel : public QWidget {
    Q_OBJECT
public:
    explicit PillSelectorPanel(Brightness brightness, QWidget* parent = nullptr);

    InkPillSelector* dragged() const { return _dragged; }
    const QList<ReactionFeedback*>& pulses() const { return _pulses; }

private:
    InkPillSelector* _dragged = nullptr;
    QList<ReactionFeedback*> _pulses;
};

// The page "pill-selector", light beside dark, staged on a stepped animation clock that stops where
// the shot is taken; with a screenshot path it saves the sheet there and quits with `okCode`.
int showPillSelector(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
