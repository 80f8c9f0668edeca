#pragma once
// The shape of one lane change as the switch shader draws it, in world units: a straight of
// ChangeLaneNote, a diagonal DiagonalHeight long that moves sideways by DeltaLane (the far
// end lies at x = -DeltaLane), then a straight of EndLaneDistance, with joins of JoinOffset.
struct SwitchNoteV2RoundJoinShaderData {
    float DeltaLane = 0.0f;
    float ChangeLaneNote = 0.0f;
    float EndLaneDistance = 0.0f;
    float DiagonalHeight = 0.0f;
    float JoinOffset = 0.0f;
};
