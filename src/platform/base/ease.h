#pragma once

namespace bx {

enum class Trans { LINEAR, SINE, QUAD, CUBIC, QUART, EXPO, BACK, ELASTIC };
enum class EaseDir { IN, OUT, IN_OUT };

// Maps t in [0, 1] to eased progress; BACK and ELASTIC overshoot.
double ease(double t, Trans trans, EaseDir dir);

}  // namespace bx
