#include "base/quality/AdaptiveFps.h"

#include <cmath>

#include "base/quality/FpsDetecter.h"
#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"
#include "engine/core/Screen.h"
#include "engine/platform/AppControl.h"

void AdaptiveFps::Trigger_WaitingForStartGame() {
    GameStaticObj::ActionPhaseFPS = 0;
    GameStaticObj::ANTIALIAS_LEVEL = 1;
    FpsDetecter* detecter = FpsDetecter::Instance();
    if (!detecter) return;
    probing_ = true;
    engine::WeakRef<AdaptiveFps> self(this);
    detecter->Detect(1.0f, [self](int16_t average) {
        if (self) self->OnFirstResult(average);
    });
}

void AdaptiveFps::OnFirstResult(int16_t average) {
    if (average < LOW_FPS) {
        GameStaticObj::ActionPhaseFPS = 60;
        SetFps(60);
        probing_ = false;
        return;
    }
    GameStaticObj::ActionPhaseFPS = -1;
    const int r = SetFpsMaximum();
    if (average >= r - 2 && average <= r + 2) {
        GameStaticObj::ANTIALIAS_LEVEL = 4;
        SendAntialias(true);
        engine::WeakRef<AdaptiveFps> self(this);
        if (FpsDetecter* detecter = FpsDetecter::Instance()) {
            detecter->Detect(2.0f, [self](int16_t a) {
                if (self) self->OnAntialiasResult(a);
            });
            return;
        }
    }
    probing_ = false;
}

void AdaptiveFps::OnAntialiasResult(int16_t average) {
    const int r = engine::Screen::refreshRate();
    if (average < r - 2) {
        GameStaticObj::ANTIALIAS_LEVEL = 1;
        SendAntialias(false);
        probing_ = false;
        return;
    }
    engine::WeakRef<AdaptiveFps> self(this);
    if (FpsDetecter* detecter = FpsDetecter::Instance()) {
        detecter->DetectMinFps(std::floor(static_cast<float>(r) * 0.88f), [self](int16_t a) {
            if (self) self->OnLowFps(a);
        });
    }
}

void AdaptiveFps::OnLowFps(int16_t /*average*/) {
    GameStaticObj::ANTIALIAS_LEVEL = 1;
    SendAntialias(false);
    if (FpsDetecter::IsInstanceValid()) FpsDetecter::Instance()->StopDetectMinFps();
    probing_ = false;
}

void AdaptiveFps::OnDestroy() {
    // The play scene ends: a measurement or watch still running must not call back here.
    if (!probing_ || !FpsDetecter::IsInstanceValid()) return;
    FpsDetecter* detecter = FpsDetecter::Instance();
    detecter->StopDetect();
    detecter->StopDetectMinFps();
    probing_ = false;
}

void AdaptiveFps::SetFps(int fps) {
    engine::AppControl::SetTargetFrameRate(fps);
}

int AdaptiveFps::SetFpsMaximum() {
    const int rate = engine::Screen::refreshRate();
    engine::AppControl::SetTargetFrameRate(rate);
    return rate;
}

void AdaptiveFps::SendAntialias(bool on) {
    engine::Messenger::Send(InGameMessageType::ENABLE_ANTIALIAS, on);
}
