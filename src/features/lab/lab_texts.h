/*
 * Supplies the labs' wording through static functions that take the language on each call. The
 * struct holds no data, so nothing here follows a language change: the two previews ask again from
 * their relabel() methods and push the new text into their widgets.
 */
#pragma once

#include "core/data/models/language.h"
#include "features/lab/screens/lab_empty_scene.h"
#include "features/lab/screens/lab_feedback_phase.h"

#include <QString>

namespace qb {

// The labs' texts in each language.
struct LabTexts {
    // The vibe lab.
    static QString vibeIntro(Language language);
    static QString iconsHeading(Language language);
    static QString iconsSubtitle(Language language);
    static QString feedHeading(Language language);
    static QString composerTitle(Language language);
    static QString composerSubtitle(Language language);
    static QString letterLabel(Language language);

    // The states lab.
    static QString statesIntro(Language language);
    static QString emptyTab(Language language);
    static QString feedbackTab(Language language);
    // Names the scene on its choice button, while sceneTitle() heads the stage.
    static QString sceneLabel(LabEmptyScene scene, Language language);
    static QString sceneTitle(LabEmptyScene scene, Language language);
    // Empty for the error scene, whose body the error view gives.
    static QString sceneBody(LabEmptyScene scene, Language language);
    // Empty when the scene has no action.
    static QString sceneAction(LabEmptyScene scene, Language language);
    // Labels the second action, which only the mail scene gets.
    static QString invited(Language language);
    static QString retry(Language language);
    static QString loading(Language language);
    // Heads the result after the search scene's action; loadResult() does so after the error
    // scene's retry.
    static QString searchResult(Language language);
    static QString loadResult(Language language);
    // Shown and announced after an action that leaves the empty stage as it is.
    static QString previewNote(Language language);
    static QString reset(Language language);
    static QString feedbackIntro(Language language);
    static QString playSuccess(Language language);
    static QString playError(Language language);
    static QString reducedMotion(Language language);
    static QString specimenLabel(Language language);
    static QString refreshLabel(Language language);
    static QString status(LabFeedbackPhase phase, Language language);
    static QString failureNote(Language language);
};

} // namespace qb
