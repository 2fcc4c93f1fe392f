/*
 * Implements the wrapping, easing and spring helpers that are too long to be inline. The angle
 * functions work in degrees and rest on Repeat, which folds a difference into one turn before the
 * shorter way round is chosen. Nothing is stored between calls; the springs keep their velocity in
 * a variable the caller owns.
 */
#include "engine/math/Mathf.h"

#include "engine/tools/PerlinNoise.h"

namespace engine::Mathf {

float Repeat(float t, float length) {
    if (length == 0.f) {
        return 0.f;
    }
    // floor rounds down, so negatives wrap upward: Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // absorbs rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

// Folds a cycle of twice the length: PingPong(7, 5) is 5 - |7 - 5| = 3.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.f);
    // More than half a turn is shorter the other way: from 10 to 350 gives 340, then -20.
    if (delta > 180.f) {
        delta -= 360.f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.f);
    if (delta > 180.f) {
        delta -= 360.f;
    }
    // Not wrapped: halfway from 350 to 10 is 360.
    return a + delta * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (deltaTime <= 0.f) {
        return current;
    }
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x, so large time steps decay instead of diverging.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // Moves the target to the nearest equivalent angle: from 350 to 10 it becomes 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float PerlinNoise(float x, float y) {
    return PerlinNoise2D(x, y);
}

}  // namespace engine::Mathf
