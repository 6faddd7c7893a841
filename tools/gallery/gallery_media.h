#pragma once

#include "core/app/lens/track_lens_controller.h"
#include "core/data/sources/remote/mock/images/mock_image_loader.h"

#include <QTemporaryDir>
#include <memory>

namespace qb {

// What the media pages draw with: the mock world's artwork, installed as the image loader while this
// lives, and a track lens over preferences of its own.
class GalleryMedia {
public:
    GalleryMedia();
    ~GalleryMedia();

    const std::shared_ptr<TrackLensController>& lens() const { return _lens; }

private:
    MockImageLoader _images;
    QTemporaryDir _folder;
    std::shared_ptr<TrackLensController> _lens;
};

} // namespace qb
