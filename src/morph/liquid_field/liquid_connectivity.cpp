/*
 * Groups rectangles into clusters by flood fill over the gaps between them. Each rectangle still
 * unlabelled starts a new cluster, and the stack holds members whose neighbours have yet to be
 * checked, so a chain joins even when its ends are far apart.
 */
#include "morph/liquid_field/liquid_connectivity.h"

#include <cmath>

namespace qb {

double liquidGapDistance(const QRectF& a, const QRectF& b)
{
    // Overlap on an axis counts as 0; gaps of 3 across and 4 down give a distance of 5.
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::sqrt(dx * dx + dy * dy);
}

QList<int> liquidConnectivityLabels(const QList<QRectF>& rects, double k)
{
    const qsizetype n = rects.size();
    QList<int> labels(n, -1);
    std::vector<qsizetype> stack;
    int next = 0;
    for (qsizetype j = 0; j < n; ++j) {
        if (labels[j] >= 0)
            continue;
        labels[j] = next;
        stack.push_back(j);
        while (!stack.empty()) {
            const qsizetype a = stack.back();
            stack.pop_back();
            for (qsizetype l = 0; l < n; ++l) {
                // A gap of exactly k still joins.
                if (labels[l] < 0 && liquidGapDistance(rects[a], rects[l]) <= k) {
                    // Labelling on push rather than on pop keeps a rectangle from being stacked
                    // twice.
                    labels[l] = next;
                    stack.push_back(l);
                }
            }
        }
        ++next;
    }
    return labels;
}

} // namespace qb
