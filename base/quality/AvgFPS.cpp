/*
 * Keeps a fixed-length ring of frame rates and recomputes the mean over the filled slots after
 * each new sample, so readers get a stored figure.
 */
#include "base/quality/AvgFPS.h"

#include <algorithm>
#include <limits>

// A capacity of 0 or less becomes 1, which keeps the modulo and the division in Update away from
// zero.
AvgFPS::AvgFPS(int capacity)
    : m_fpsSamplesCapacity(static_cast<int16_t>(std::clamp(capacity, 1, int(std::numeric_limits<int16_t>::max())))) {
    m_fpsSamples.assign(static_cast<size_t>(m_fpsSamplesCapacity), 0);
}

void AvgFPS::Update(int currentFPS) {
    const int16_t sample = static_cast<int16_t>(
        std::clamp(currentFPS, int(std::numeric_limits<int16_t>::min()), int(std::numeric_limits<int16_t>::max())));
    // The newest sample goes to the slot after the last one (the ring starts at slot 1).
    m_indexSample = static_cast<int16_t>((m_indexSample + 1) % m_fpsSamplesCapacity);
    m_fpsSamples[static_cast<size_t>(m_indexSample)] = sample;
    if (m_fpsSamplesCount < m_fpsSamplesCapacity) ++m_fpsSamplesCount;
    int64_t sum = 0;
    for (int16_t s : m_fpsSamples) sum += s;  // empty slots hold 0
    // Divides by the filled slots, not the capacity: 60 and 31 give 91 / 2 = 45.
    averageFPS_ = static_cast<int16_t>(sum / m_fpsSamplesCount);
}

void AvgFPS::Reset() {
    std::fill(m_fpsSamples.begin(), m_fpsSamples.end(), 0);
    m_indexSample = 0;
    m_fpsSamplesCount = 0;
    averageFPS_ = 0;
}
