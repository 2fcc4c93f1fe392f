/*
 * Combines an element's own colour with a fade tint and the alpha of its canvas groups.
 * CrossFadeColor either sets the tint at once or starts the Fade coroutine, which moves it frame
 * by frame through Mix; m_fade holds the one running fade.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Visibility.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

RectTransform& Graphic::GetRectTransform() const {
    // Dereferenced without a check: relies on Awake having added the component.
    return *GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return ui::CanvasOf(GetGameObject());
}

Color Graphic::VisibleColor() const {
    Color c = m_color * m_tint;
    c.a *= ui::GroupAlpha(GetGameObject());
    return c;
}

Color Graphic::Mix(Color from, Color to, float t, bool useAlpha, bool useRGB) {
    Color c = Color::Lerp(from, to, t);
    // Channels left out of the fade keep their starting value.
    if (!useAlpha) {
        c.a = from.a;
    }
    if (!useRGB) {
        c.r = from.r;
        c.g = from.g;
        c.b = from.b;
    }
    return c;
}

Routine Graphic::Fade(Color from, Color to, float duration, bool unscaled, bool useAlpha, bool useRGB) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // Clamping ends the fade exactly on the target: with duration 0.5 and frames of 0.2, t
        // goes 0.4, 0.8, 1. The division is sound because CrossFadeColor starts this only for a
        // positive duration.
        m_tint = Mix(from, to, Mathf::Clamp01(elapsed / duration), useAlpha, useRGB);
    }
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (m_fade.IsRunning()) {
        StopCoroutine(m_fade);
    }
    if (!useAlpha && !useRGB) {
        return;
    }
    if (duration <= 0 || !IsActiveAndEnabled()) {
        m_tint = Mix(m_tint, target, 1, useAlpha, useRGB);
        return;
    }
    // Starts from the present tint, so replacing a half-finished fade causes no jump.
    m_fade = StartCoroutine(Fade(m_tint, target, duration, ignoreTimeScale, useAlpha, useRGB));
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is ignored since useRGB is false.
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

}  // namespace engine
