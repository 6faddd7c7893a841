/*
 * Keeps its image loader installed from construction to destruction, with one mock world shared by
 * all instances.
 */
#include "gallery_media.h"

#include "core/data/sources/remote/mock/mock_world.h"
#include "core/utils/controllers/make_controller.h"
#include "platform/ini_preferences.h"

namespace qb {

namespace {

const MockWorld& galleryWorld()
{
    static MockWorld world;
    return world;
}

} // namespace

// `_folder` must stay declared before `_lens`, whose preferences path is taken from it.
GalleryMedia::GalleryMedia()
    : _images(galleryWorld), _lens(makeController<TrackLensController>(
                                 std::make_shared<IniPreferences>(_folder.filePath(QStringLiteral("preferences.ini")))))
{
    ImageLoader::install(&_images);
}

GalleryMedia::~GalleryMedia()
{
    ImageLoader::install(nullptr);
}

} // namespace qb
