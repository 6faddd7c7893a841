#pragma once

class QThreadPool;

namespace qb {

// The threads the application's own background work runs on (decoding, blurring, encoding). Not Qt's
// global pool: Qt 6.4's raster engine splits a translucent fill of many rows across that one and waits
// for it on the UI thread, so a blur there would hold up a frame.
QThreadPool& workerPool();

} // namespace qb
