#pragma once
// The play scene's backdrop: the sky, horizon fog and score band of each stage (faded in
// stage by stage), the perfect zone and line (the shared ones up to Phase_2, the stage's own
// in Phase_3), the random background pattern, all filled from the song's background themes;
// the spectrum bars along the horizon, coloured per stage; the lane edges, coloured per
// stage; a glow along the perfect line that brightens with the streak's phase; and a drift of
// particles down each lane in the stage's fog colour.
class BgTheme_View;
class SpectrumVis;
class PhaseEffect_ChangeSpriteColors;
class StageEffect_ChangeSpriteColors;
class StageEffect_LaneParticle;
class StageEffect_PerfectZone;
class StageEffect_Spectrum;
class StageEffect_ToggleSprites;
class StageEffect_Pattern;
namespace engine {
class Camera;
class Transform;
}  // namespace engine

struct PlayBackdropParts {
    BgTheme_View* bgThemeView = nullptr;
    StageEffect_ToggleSprites* stageSets = nullptr;
    StageEffect_PerfectZone* perfectZone = nullptr;
    StageEffect_Pattern* pattern = nullptr;
    SpectrumVis* spectrum = nullptr;
    StageEffect_Spectrum* stageSpectrum = nullptr;
    StageEffect_ChangeSpriteColors* laneEdges = nullptr;
    PhaseEffect_ChangeSpriteColors* perfectGlow = nullptr;
    StageEffect_LaneParticle* laneParticles = nullptr;
};

class PlayBackdrop {
public:
    static constexpr int SPECTRUM_BARS = 32;
    static constexpr int LANES = 3;
    static constexpr float LANE_WIDTH = 1.07f;
    // The sprite layers: under the ground for the sky, above the lanes for the rest.
    static constexpr int ORDER_SKY = -20, ORDER_PATTERN = -19, ORDER_SCORE_BAND = -18;
    static constexpr int ORDER_EDGE = 1, ORDER_ZONE = 2, ORDER_LINE = 3, ORDER_FOG = 3, ORDER_GLOW = 4,
                         ORDER_SPECTRUM = 5, ORDER_PARTICLES = 6;

    // The themed sprites go under `field` (the play field's cached layer: they change only
    // on stage and phase changes); the spectrum bars, which move every frame, beside it.
    // `camera` places the sky facing it.
    static PlayBackdropParts Build(engine::Transform* field, const engine::Camera* camera);
};
