#pragma once

#include "core/data/models/language.h"
#include "core/data/models/media.h"
#include "core/data/models/moderation_report.h"
#include "core/data/models/moderation_rule.h"
#include "core/widgets/states/waveform_result.h"

#include <QString>
#include <optional>

namespace qb {

// The shared interface kit's texts in each language. Names, e-mail addresses and counts come in as
// arguments; the texts around them are the table's.
struct WidgetTexts {
    // Common actions.
    static QString back(Language language);
    static QString retry(Language language);
    static QString done(Language language);
    static QString cancel(Language language);
    static QString edit(Language language);
    static QString send(Language language);

    // States and scrolling.
    static QString errorBody(Language language);
    static QString contentRejected(Language language);
    static QString scrollToTop(Language language);
    // "Updating" with no outcome yet, then "Up to date" or "Could not update".
    static QString refreshTitle(std::optional<WaveformOutcome> outcome, Language language);
    static QString refreshStillHere(Language language);
    static QString paneDivider(const QString& percent, Language language);
    static QString sidebarEdge(Language language);

    // Media and people.
    static QString mediaTitle(MediaKind kind, bool failed, Language language);
    static QString mediaSubtitle(bool failed, Language language);
    static QString couldNotOpen(MediaKind kind, Language language);
    static QString deletedAccount(Language language);
    static QString sentBy(const QString& name, Language language);
    static QString sentByYou(Language language);
    static QString notPlayed(Language language);
    static QString trending(Language language);
    static QString openIn(Language language);
    static QString servicesFailed(Language language);
    static QString noServices(MediaKind kind, Language language);
    static QString primaryPlatform(Language language);

    // Reactions and vibes.
    static QString messageHint(Language language);
    static QString noVibe(Language language);
    static QString vibeTitle(Language language);
    static QString quieter(Language language);
    static QString louder(Language language);

    // Search.
    static QString removeFilter(const QString& name, Language language);
    static QString chooseOption(Language language);
    static QString descending(Language language);
    static QString ascending(Language language);

    // Moderation.
    // The rule in words, lower case, for use inside a sentence.
    static QString moderationRule(ModerationRule rule, Language language);
    // What stands in place of a note moderation removed; the rule is named only to the note's author.
    static QString removedNote(ModerationRule rule, Language language, bool showRule);
    // What stands in place of a removed reaction message; likewise.
    static QString removedMessage(ModerationRule rule, Language language, bool showRule);
    static QString writeToSupport(const QString& email, Language language);
    static QString reportReason(ReportReason reason, Language language);
    static QString reportLetter(Language language);
    static QString reportPerson(const QString& name, Language language);
    static QString whatsWrong(Language language);
    static QString reportSent(Language language);
    static QString reportSentBody(Language language);
    static QString reportFailed(Language language);
    static QString block(Language language);
    static QString blockPerson(const QString& name, Language language);
    static QString blockQuestion(const QString& name, Language language);
    static QString blockMessage(const QString& name, Language language);
};

} // namespace qb
