/*
 * Shows one empty or error scene at a time below a run of choices and acts out what its action
 * leads to. Presses and the timer change _scene, _pressed or _phase and then call apply(), which
 * derives the stage through stageNow() and rebuilds its widget when the stage or scene differs
 * from the one shown. Choosing a scene and pressing reset share _select(), so both begin from the
 * same state. A language change goes through relabel(), which renews the lasting labels in place
 * and forces a new stage, since a stage's texts are fixed when it is built.
 */
#include "features/lab/screens/empty_scenes_preview.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/search/wrapping_run_layout.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/state_action.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/lab/lab_texts.h"
#include "features/lab/screens/lab_choice.h"
#include "features/lab/screens/lab_feedback_mark.h"
#include "features/lab/screens/lab_live_region.h"

#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kChoiceGap = 8;
constexpr int kSceneGap = 16;
constexpr int kStageMinHeight = 320;
constexpr int kStageLineGap = 12;
constexpr qreal kStageLoaderSize = 48;

// pictureOf() fills exactly one of the two: mail gives an illustration and no icon, search gives
// an icon and no illustration.
struct ScenePicture {
    std::optional<char32_t> icon;
    std::optional<StateIllustrationKind> illustration;
};

ScenePicture pictureOf(LabEmptyScene scene)
{
    switch (scene) {
    case LabEmptyScene::mail:
        return {{}, StateIllustrationKind::mail};
    case LabEmptyScene::library:
        return {{}, StateIllustrationKind::library};
    case LabEmptyScene::conversation:
    case LabEmptyScene::mailDetail:
        return {{}, StateIllustrationKind::conversation};
    case LabEmptyScene::saved:
        return {{}, StateIllustrationKind::saved};
    case LabEmptyScene::settingsDetail:
        return {{}, StateIllustrationKind::settings};
    case LabEmptyScene::search:
        return {LucideGlyph::searchX, {}};
    // The error scene's picture is not asked for by buildStage(), as stageNow() never gives that
    // scene the empty stage; archive is the one that uses this fallback.
    case LabEmptyScene::archive:
    case LabEmptyScene::error:
        break;
    }
    return {LucideGlyph::archive, {}};
}

} // namespace

// The names are fixed and untranslated because they end up in object names: the mail choice is
// empty-scene-mail in any language.
QString labEmptySceneName(LabEmptyScene scene)
{
    switch (scene) {
    case LabEmptyScene::mail:
        return QStringLiteral("mail");
    case LabEmptyScene::library:
        return QStringLiteral("library");
    case LabEmptyScene::conversation:
        return QStringLiteral("conversation");
    case LabEmptyScene::saved:
        return QStringLiteral("saved");
    case LabEmptyScene::mailDetail:
        return QStringLiteral("mailDetail");
    case LabEmptyScene::settingsDetail:
        return QStringLiteral("settingsDetail");
    case LabEmptyScene::search:
        return QStringLiteral("search");
    case LabEmptyScene::archive:
        return QStringLiteral("archive");
    case LabEmptyScene::error:
        break;
    }
    return QStringLiteral("error");
}

// Builds the lasting widgets once; the stage stays unbuilt until the closing relabel() runs
// apply(). Widgets made without a parent are adopted when the layouts place them.
EmptyScenesPreview::EmptyScenesPreview(QWidget* parent)
    : QWidget(parent), _texts(this, &AppLocalizationsScope::localizationsChanged,
                              [this](AppLocalizationsScope& scope) { relabel(scope.localizations().language()); })
{
    const Language language = AppLocalizationsScope::languageAt(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* choices = new QWidget;
    auto* wrap = new WrappingRunLayout(kChoiceGap, choices);
    // apply(), relabel() and choice() look a choice up by int(scene), so the order of
    // kLabEmptyScenes must match the enum's values counted from zero.
    for (const LabEmptyScene scene : kLabEmptyScenes) {
        auto* choice =
            new LabChoice(LabTexts::sceneLabel(scene, language), scene == _scene, [this, scene] { _select(scene); });
        choice->setObjectName(QStringLiteral("empty-scene-") + labEmptySceneName(scene));
        wrap->addWidget(choice);
        _choices.append(choice);
    }
    column->addWidget(choices);
    column->addSpacing(kSceneGap);
    column->addWidget(new Hairline(Qt::Horizontal));
    column->addSpacing(kSceneGap);

    _stageBox = new QWidget;
    _stageBox->setMinimumHeight(kStageMinHeight);
    _stageLayout = new QVBoxLayout(_stageBox);
    _stageLayout->setContentsMargins(0, 0, 0, 0);
    _stageLayout->setSpacing(0);
    column->addWidget(_stageBox);

    _note = new LabLiveRegion;
    auto* noteText = new KitText({}, [this](const KitTheme&) { return AppThemeContext::textMuted(this).bodySmall; });
    noteText->setWrapping(true);
    noteText->setAlignment(Qt::AlignHCenter);
    auto* noteLayout = new QVBoxLayout(_note);
    noteLayout->setContentsMargins(0, kSceneGap, 0, 0);
    noteLayout->addWidget(noteText);
    column->addWidget(_note);

    _reset = new StateAction(
        LabTexts::reset(language), [this] { _select(_scene); }, true);
    auto* resetRow = new QVBoxLayout;
    resetRow->setContentsMargins(0, kSceneGap, 0, 0);
    resetRow->addWidget(_reset, 0, Qt::AlignHCenter);
    column->addLayout(resetRow);
    column->addStretch(1);

    // Has to come last: it reaches the choices, the note, the reset button and the stage layout.
    // As _language is still empty, it does not return early.
    relabel(language);
}

void EmptyScenesPreview::_select(LabEmptyScene scene)
{
    // A retry may still be loading; without the cancel its callback would later set success on the
    // newly chosen scene and show a result there.
    _timer.cancel();
    _scene = scene;
    _pressed = false;
    _phase = LabFeedbackPhase::ready;
    apply();
}

void EmptyScenesPreview::_act()
{
    if (_scene != LabEmptyScene::error) {
        _pressed = true;
        apply();
        return;
    }
    _phase = LabFeedbackPhase::loading;
    _timer.start(this, [this] {
        _phase = LabFeedbackPhase::success;
        apply();
    });
    apply();
}

// Loading and success come only from the error scene's retry, so the phase is tested before the
// scene. Search with _pressed set gives the result, while mail with _pressed set falls through to
// empty and only gains the note.
EmptyScenesPreview::Stage EmptyScenesPreview::stageNow() const
{
    if (_phase == LabFeedbackPhase::loading)
        return Stage::loading;
    if (_phase == LabFeedbackPhase::success || (_scene == LabEmptyScene::search && _pressed))
        return Stage::result;
    return _scene == LabEmptyScene::error ? Stage::error : Stage::empty;
}

void EmptyScenesPreview::apply()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    for (LabChoice* choice : _choices)
        choice->setSelected(choice == _choices.at(int(_scene)));
    // Both shown values are empty before the first build, and an empty optional differs from any
    // value, so that build always happens. A press on mail changes neither, so its stage widget is
    // kept.
    if (stageNow() != _shownStage || _scene != _shownScene)
        rebuildStage(language);
    const bool noteShown = _pressed && _scene != LabEmptyScene::search;
    _note->setVisible(noteShown);
    // Announced only when the note goes from hidden to shown; a second press on the same action
    // stays silent.
    if (noteShown && !_noteShown)
        _note->announce(LabTexts::previewNote(language));
    _noteShown = noteShown;
    _reset->setVisible(_pressed || _phase != LabFeedbackPhase::ready);
}

void EmptyScenesPreview::rebuildStage(Language language)
{
    if (_shown) {
        // A focused action goes with its stage; the focus stays in the preview.
        const bool hadFocus = _shown->isAncestorOf(focusWidget());
        // The stage's own action may be what asked for this, and is still inside its press.
        _shown->hide();
        // Leaving the parent also takes the old stage out of the layout at once, so it does not
        // share the space with the new one until the deferred delete runs.
        _shown->setParent(nullptr);
        _shown->deleteLater();
        if (hadFocus)
            _choices.at(int(_scene))->setFocus(Qt::OtherFocusReason);
    }
    _shownStage = stageNow();
    _shownScene = _scene;
    _shown = buildStage(*_shownStage, language);
    _stageLayout->addWidget(_shown, 1);
}

QWidget* EmptyScenesPreview::buildStage(Stage stage, Language language)
{
    switch (stage) {
    case Stage::loading:
    case Stage::result: {
        auto* region = new LabLiveRegion;
        auto* column = new QVBoxLayout(region);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kStageLineGap);
        column->addStretch(1);
        QString text;
        if (stage == Stage::loading) {
            text = LabTexts::loading(language);
            column->addWidget(new LabFeedbackMark(LabFeedbackPhase::loading, kStageLoaderSize, false), 0,
                              Qt::AlignHCenter);
            column->addWidget(
                new KitText(text, [region](const KitTheme&) { return AppThemeContext::textMuted(region).bodyMedium; }),
                0, Qt::AlignHCenter);
        } else {
            text = _scene == LabEmptyScene::search ? LabTexts::searchResult(language) : LabTexts::loadResult(language);
            auto* result =
                new KitText(text, [region](const KitTheme&) { return AppThemeContext::textTheme(region).titleLarge; });
            result->setHeading(true);
            column->addWidget(result, 0, Qt::AlignHCenter);
            column->addWidget(new LabRetainedTrack);
        }
        column->addStretch(1);
        region->announce(text);
        return region;
    }
    case Stage::error:
        return new ErrorState(
            LabTexts::sceneTitle(_scene, language), [this] { _act(); }, LabTexts::retry(language));
    case Stage::empty:
        break;
    }
    // Stays null when the scene has no action label, and EmptyState is then given no actions
    // widget.
    QWidget* actions = nullptr;
    if (const QString label = LabTexts::sceneAction(_scene, language); !label.isEmpty()) {
        actions = new QWidget;
        auto* column = new QVBoxLayout(actions);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kChoiceGap);
        auto* action = new StateAction(label, [this] { _act(); });
        action->setObjectName(QStringLiteral("empty-scene-action"));
        column->addWidget(action, 0, Qt::AlignHCenter);
        // Mail gets a second button below the first; both run _act(), so either one leads to the
        // same pressed state.
        if (_scene == LabEmptyScene::mail) {
            auto* invited = new StateAction(
                LabTexts::invited(language), [this] { _act(); }, true);
            invited->setObjectName(QStringLiteral("empty-scene-invited"));
            column->addWidget(invited, 0, Qt::AlignHCenter);
        }
    }
    const ScenePicture picture = pictureOf(_scene);
    return new EmptyState({.icon = picture.icon,
                           .illustration = picture.illustration,
                           .title = LabTexts::sceneTitle(_scene, language),
                           .body = LabTexts::sceneBody(_scene, language),
                           .action = actions});
}

void EmptyScenesPreview::relabel(Language language)
{
    if (language == _language)
        return;
    _language = language;
    for (const LabEmptyScene scene : kLabEmptyScenes)
        _choices.at(int(scene))->setText(LabTexts::sceneLabel(scene, language));
    if (auto* text = _note->findChild<KitText*>())
        text->setText(LabTexts::previewNote(language));
    relabelAction(*_reset, LabTexts::reset(language));
    // Forgetting the shown stage makes apply() rebuild it even when the stage is the same, and
    // clearing _noteShown has a visible note announced again in the new language. The scene, the
    // press, the phase and a running timer are left alone.
    _shownStage.reset();
    _noteShown = false;
    apply();
}

} // namespace qb
