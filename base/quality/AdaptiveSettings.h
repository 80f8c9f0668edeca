#pragma once
// Fits the rendering load to the device once at start-up: the price tier from the memory,
// multisampling, render scale, the rendering resolution (by a target pixel density) and the
// play scene's background pattern. On a real Android device it also applies the
// "ENABLE_ANTIALIAS" message (true: 4 samples; false: GameStaticObj::ANTIALIAS_LEVEL).
#include <any>
#include <set>
#include <string>

#include "base/core/SingletonMono.h"
#include "base/quality/DevicePrice.h"

class AdaptiveSettings : public SingletonMono<AdaptiveSettings> {
public:
    // The pixel-density ceiling on iOS (scene value).
    int _maxDpi = 400;
    // Whether the rendering resolution follows the pixel-density limits. A phone renders at
    // the limited density; the desktop game's window keeps its own pixels, since its 2D
    // renderer draws at the window's size whatever the density (set before the creation).
    static inline bool LimitsPixelDensity = true;

    void SetFps_60();
    // The display's refresh rate as the target; returns that rate.
    int SetFps_Maximum();
    void SetFps_UI();
    void SetFps_Haft();
    void SetRenderScale(float scale);
    // Writes the multisample count only when it differs.
    void EnableAntiAliasing(int value);
    // Renders at `dpi`: the resolution scales by dpi / screen dpi. Nothing when it is current.
    void SetDpi(int dpi);

    // SuperHigh: effectName; High or Medium: replaceName for a heavy effect, else effectName;
    // other tiers: empty (no effect).
    static std::string RemoveHeavyEffect(const std::string& effectName, const std::string& replaceName);
    static bool IsLimitEffectAppear() { return _devicePrice != DevicePrice::SuperHigh; }
    static bool IsStrongerThanIphoneX() { return false; }
    static bool IsSuperStrongIOSDevices() { return false; }

    static DevicePrice devicePrice() { return _devicePrice; }
    static int CurrentDpi() { return currentDpi_; }
    // Back to the start values (tests).
    static void ResetStatics();

    // What "ENABLE_ANTIALIAS" does; public so that the listener's work can be checked where no
    // listener is added (off the device).
    void OnEnableAntialias(const std::any& payload);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LimitDpiOfOldAndroidDevice();
    static bool ListensToMessages();

    static inline DevicePrice _devicePrice = DevicePrice::None;
    static inline bool _isStrongerThanIPhoneX = false;
    static inline std::set<std::string> _heavyEffects;
    static inline int currentDpi_ = 0;
    bool listening_ = false;
};
