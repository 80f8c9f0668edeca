#pragma once
// A ring of the last frame-rate samples and their truncated average. Sums are kept wide, so
// that a full ring of large samples cannot overflow.
#include <cstdint>
#include <vector>

class AvgFPS {
public:
    explicit AvgFPS(int capacity);

    // Samples outside the 16-bit range are clamped into it.
    void Update(int currentFPS);
    void Reset();

    int16_t AverageFPS() const { return averageFPS_; }
    bool IsFull() const { return m_fpsSamplesCount >= m_fpsSamplesCapacity; }
    int16_t Count() const { return m_fpsSamplesCount; }

private:
    std::vector<int16_t> m_fpsSamples;
    int16_t m_fpsSamplesCapacity;
    int16_t m_indexSample = 0;
    int16_t m_fpsSamplesCount = 0;
    int16_t averageFPS_ = 0;
};
