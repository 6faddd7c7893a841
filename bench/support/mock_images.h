#pragma once

#include "core/data/sources/remote/mock/images/mock_image_loader.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "core/utils/process_service.h"

namespace qb {

// Answers the world's artwork and avatars inside the process for its lifetime, as the app does in the
// mock environment: no figure depends on the name server or waits on an address that cannot resolve.
class MockImages {
public:
    explicit MockImages(const MockWorld& world) : _loader([&world]() -> const MockWorld& { return world; }) {}

private:
    MockImageLoader _loader;
    ServiceOverride<ImageLoader> _installed{_loader};
};

} // namespace qb
