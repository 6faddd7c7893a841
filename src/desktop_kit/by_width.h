#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace qb {

// What a text widget laid out at a width, kept for the last `Kept` widths asked: every measure and paint
// asks for it, and it is made again only at a new width or once forgotten (new text, style or palette).
// Layouts ask a text in a row beside others at more than one width (its share of the row, the row's
// minimum, the column's): three are kept by default so a measure does not undo the one before it.
template <class T, std::size_t Kept = 3> class ByWidth {
public:
    // The value at `width`, made by `make` when none is kept. The reference holds until the next call.
    template <class Make> T& at(double width, Make&& make)
    {
        for (auto& [kept, value] : _kept) {
            if (kept == width)
                return value;
        }
        if (_kept.size() >= Kept)
            _kept.erase(_kept.begin());
        return _kept.emplace_back(width, make()).second;
    }
    void forget() { _kept.clear(); }

private:
    std::vector<std::pair<double, T>> _kept;
};

} // namespace qb
