#pragma once

#include <QString>
#include <array>

namespace qb {

// The empty and error scenes of the real screens that the states lab previews, in the order it lists them.
enum class LabEmptyScene { mail, library, conversation, saved, mailDetail, settingsDetail, search, archive, error };

inline constexpr std::array<LabEmptyScene, 9> kLabEmptyScenes{
    LabEmptyScene::mail,   LabEmptyScene::library,    LabEmptyScene::conversation,
    LabEmptyScene::saved,  LabEmptyScene::mailDetail, LabEmptyScene::settingsDetail,
    LabEmptyScene::search, LabEmptyScene::archive,    LabEmptyScene::error};

// The scene's name, which keys its choice ("empty-scene-" + name).
QString labEmptySceneName(LabEmptyScene scene);

} // namespace qb
