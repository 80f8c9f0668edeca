/*
 * Turns a block of samples into bin magnitudes by windowing it, running a real FFT and dividing by
 * the window's sum. The constructor sizes the FFT plan and buffers once and each Compute reuses
 * them, so calls on one instance must not overlap. The window table is rebuilt only when the
 * requested kind changes.
 */
#include "engine/audio/SpectrumAnalyzer.h"

#include <kissfft/kiss_fftr.h>

#include <cmath>

namespace engine {

bool SpectrumAnalyzer::ValidBinCount(int bins) {
    return bins >= 64 && bins <= 8192 && (bins & (bins - 1)) == 0;
}

// An invalid count silently becomes 1024, so read bins() for the real size.
SpectrumAnalyzer::SpectrumAnalyzer(int bins) : bins_(ValidBinCount(bins) ? bins : 1024) {
    const int n = bins_ * 2;
    cfg_ = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    windowed_.assign(n, 0.0f);
    // A real FFT of n samples yields n / 2 + 1 complex values, two floats each.
    spectrum_.assign((bins_ + 1) * 2, 0.0f);
    BuildWindow(FFTWindow::Rectangular);
}

SpectrumAnalyzer::~SpectrumAnalyzer() {
    kiss_fftr_free(cfg_);
}

void SpectrumAnalyzer::BuildWindow(FFTWindow window) {
    const int n = bins_ * 2;
    window_.assign(n, 1.0f);
    if (window == FFTWindow::BlackmanHarris) {
        // The four-term Blackman-Harris window: side lobes below -92 dB.
        constexpr double a0 = 0.35875, a1 = 0.48829, a2 = 0.14128, a3 = 0.01168;
        constexpr double twoPi = 6.283185307179586;
        for (int i = 0; i < n; ++i) {
            double x = twoPi * i / (n - 1);
            window_[i] = static_cast<float>(a0 - a1 * std::cos(x) + a2 * std::cos(2 * x) - a3 * std::cos(3 * x));
        }
    }
    windowSum_ = 0;
    for (float w : window_) windowSum_ += w;
    windowKind_ = window;
}

void SpectrumAnalyzer::Compute(std::span<const float> samples, FFTWindow window, std::span<float> out) {
    const size_t n = static_cast<size_t>(bins_) * 2;
    if (window != windowKind_) BuildWindow(window);
    // Missing samples count as zero and surplus ones are ignored.
    for (size_t i = 0; i < n; ++i) windowed_[i] = (i < samples.size() ? samples[i] : 0.0f) * window_[i];
    auto* cpx = reinterpret_cast<kiss_fft_cpx*>(spectrum_.data());
    kiss_fftr(cfg_, windowed_.data(), cpx);
    // With 1024 bins and the rectangular window, a full-scale sine on a bin has magnitude 1024,
    // and 1024 / 2048 gives 0.5.
    const float scale = windowSum_ > 0 ? 1.0f / windowSum_ : 0.0f;
    const size_t count = std::min(out.size(), static_cast<size_t>(bins_));
    for (size_t k = 0; k < count; ++k) out[k] = std::sqrt(cpx[k].r * cpx[k].r + cpx[k].i * cpx[k].i) * scale;
}

}  // namespace engine
