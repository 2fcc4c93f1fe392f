#pragma once
// Base of what an interface element shows (image, raw image, text): a colour, whether it catches pointers, and
// colour fades. A fade moves a tint that multiplies the colour (white until a fade runs) toward a target over
// a duration of scaled or unscaled time, with or without alpha; a new fade replaces the running one, and an
// element that is not active takes the target at once. What a person sees is colour x tint, with the alpha of
// the canvas groups above it.
//
// Scene fields: "Color", "RaycastTarget".
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tools/Color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color FadeTint() const { return m_tint; }
    bool IsFading() const { return m_fade.IsRunning(); }
    // Colour x tint x the canvas groups' alpha.
    Color VisibleColor() const;

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;

    template <class V>
    void Fields(V& v) {
        v("Color", m_color);
        v("RaycastTarget", m_raycastTarget);
    }

    void Awake() override;

private:
    Routine Fade(Color from, Color to, float duration, bool unscaled, bool useAlpha, bool useRGB);
    static Color Mix(Color from, Color to, float t, bool useAlpha, bool useRGB);

    Color m_color = Color::white;
    bool m_raycastTarget = true;
    Color m_tint = Color::white;
    RoutineHandle m_fade;
};

}  // namespace engine
