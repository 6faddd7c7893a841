/*
 * Walks chains of linked segment ends and gathers each chain's points into a loop, using no
 * segment twice.
 */
#include "morph/liquid_field/contour_stitcher.h"

#include <vector>

namespace qb {

QList<QPolygonF> stitchContour(const ContourSegments& segments)
{
    QList<QPolygonF> loops;
    const qsizetype count = segments.size();
    std::vector<bool> visited(size_t(count), false);
    for (qsizetype start = 0; start < count; ++start) {
        if (visited[size_t(start)])
            continue;
        QPolygonF loop;
        qsizetype current = start;
        int entry = 0;
        // The step limit only guards against a malformed chain; a loop ends back at its start.
        for (qsizetype steps = 0; !visited[size_t(current)] && steps < count + 2; ++steps) {
            visited[size_t(current)] = true;
            // Only the entry point is added, since the exit lies on the edge shared with the next
            // segment, whose entry point stands for it.
            loop.append(segments.point(current, entry));
            // Leaves by the opposite end. The partner index encodes both segment and end: 7 means
            // end 1 of segment 3.
            const qsizetype next = segments.partner(current, 1 - entry);
            if (next == ContourSegments::none || visited[size_t(next / 2)])
                break;
            current = next / 2;
            entry = int(next % 2);
        }
        if (loop.size() > 2)
            loops.append(std::move(loop));
    }
    return loops;
}

} // namespace qb
