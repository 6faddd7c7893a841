#pragma once

#include <QtGlobal>

namespace qb {

// The four channels of a premultiplied pixel times `alpha` / 255, rounded as the raster engine rounds: what
// it composes a pixel with when it blends, so pixels worked out by hand land as its own would.
inline quint32 byteScaled(quint32 pixel, quint32 alpha)
{
    quint32 redBlue = (pixel & 0xff00ff) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    quint32 alphaGreen = ((pixel >> 8) & 0xff00ff) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

} // namespace qb
