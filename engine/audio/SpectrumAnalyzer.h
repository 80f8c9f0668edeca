#pragma once
// Magnitude spectrum of a block of samples: a window, a real FFT (kissfft) and |X[k]| for
// the first N bins of a 2N-sample block.
#include <span>
#include <vector>

struct kiss_fftr_state;

namespace engine {

enum class FFTWindow { Rectangular, BlackmanHarris };

class SpectrumAnalyzer {
public:
    // `bins` must be a power of two from 64 to 8192.
    explicit SpectrumAnalyzer(int bins);
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    static bool ValidBinCount(int bins);
    int bins() const { return bins_; }

    // `samples` holds 2 × bins() values, oldest first; `out` receives bins() magnitudes,
    // scaled so that a full-scale sine on a bin reads 0.5 whatever the window.
    void Compute(std::span<const float> samples, FFTWindow window, std::span<float> out);

private:
    void BuildWindow(FFTWindow window);

    int bins_;
    kiss_fftr_state* cfg_ = nullptr;
    std::vector<float> windowed_;
    std::vector<float> window_;
    FFTWindow windowKind_ = FFTWindow::Rectangular;
    float windowSum_ = 0;
    std::vector<float> spectrum_;  // kiss_fft_cpx pairs
};

}  // namespace engine
