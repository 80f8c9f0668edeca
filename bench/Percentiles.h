#pragma once
// The percentiles of a benchmark's measured samples (frame times, keystroke times, request
// times), read the same way in every benchmark: the nearest rank at or below the fraction.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace bench {

class Percentiles {
public:
    explicit Percentiles(std::vector<double> samples) : sorted_(std::move(samples)) {
        std::sort(sorted_.begin(), sorted_.end());
    }

    bool empty() const { return sorted_.empty(); }
    size_t size() const { return sorted_.size(); }

    // The sample at `percent` (0 to 100) of the sorted samples: index n * percent / 100, the
    // last one at most; 50 gives the median (the upper middle of an even count). 0 when there
    // are no samples.
    double At(int percent) const {
        if (sorted_.empty()) return 0.0;
        const size_t n = sorted_.size();
        return sorted_[std::min(n - 1, n * static_cast<size_t>(std::clamp(percent, 0, 100)) / 100)];
    }
    double Max() const { return sorted_.empty() ? 0.0 : sorted_.back(); }

private:
    std::vector<double> sorted_;
};

}  // namespace bench
