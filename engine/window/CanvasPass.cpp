/*
 * Collects the canvases to draw, sorts them, and walks each one's tree depth first, turning
 * components into quads and triangles for one shared batch. Draw opens and closes the batch,
 * DrawObject decides what is visible and how it is clipped, and DrawGraphics emits the geometry of
 * a single object. Positions start in the object's local space and reach the screen through a
 * Space chosen once per canvas. Since nothing here tests depth, the order of the calls is the
 * order of the layers.
 */
#include "engine/window/CanvasPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Visibility.h"
#include "engine/window/TextLayout.h"

namespace engine::window {

// Where a canvas's world points are on the screen: as they are (screen-space canvases), or through the camera
// a world-space canvas is seen with.
struct CanvasPass::Space {
    // Null means that world x and y already are screen coordinates; z is dropped either way.
    const Camera* camera = nullptr;
    Vector2 ToScreen(Vector3 world) const {
        if (!camera) {
            return {world.x, world.y};
        }
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

namespace {

// Same corner order as Corners gives, so each corner meets its own texture coordinate.
const Vector2 kFullUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The screen corners of a rectangle of an object's local space, counter-clockwise from the lower left.
template <class S>
void Corners(const Transform& t, const S& space, const Rect& r, Vector2 (&out)[4]) {
    // All four corners are transformed, not just two, because rotation or a camera's perspective
    // can make the result something other than an upright rectangle.
    out[0] = space.ToScreen(t.TransformPoint({r.x, r.y, 0}));
    out[1] = space.ToScreen(t.TransformPoint({r.x + r.width, r.y, 0}));
    out[2] = space.ToScreen(t.TransformPoint({r.x + r.width, r.y + r.height, 0}));
    out[3] = space.ToScreen(t.TransformPoint({r.x, r.y + r.height, 0}));
}

// The upright box around four corners. For a rotated mask it is larger than the mask itself, since
// the clip is a Rect and cannot turn.
Rect Bounds(const Vector2 (&c)[4]) {
    Vector2 min = c[0], max = c[0];
    for (const Vector2& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::MinMax(min, max);
}

// No clip yet means that `b` alone is the clip.
std::optional<Rect> Intersect(std::optional<Rect> a, const Rect& b) {
    if (!a) {
        return b;
    }
    const Vector2 min(std::max(a->x, b.x), std::max(a->y, b.y));
    const Vector2 max(std::min(a->x + a->width, b.x + b.width), std::min(a->y + a->height, b.y + b.height));
    // Rectangles that don't meet give an empty clip, not a negative size: spans 0 to 10 and 20 to
    // 30 have min 20 and max 10, and max is raised to 20, so the width is 0.
    return Rect::MinMax(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
}

// Where a ray from `origin` at `degrees` (0 up, clockwise) leaves the rectangle.
Vector2 EdgePoint(const Rect& r, Vector2 origin, float degrees) {
    // Sine goes to x and cosine to y because 0 degrees points up and angles grow clockwise.
    const float a = degrees * Mathf::Deg2Rad;
    const Vector2 d(std::sin(a), std::cos(a));
    float t = 1e9f;
    // The nearest side the ray heads for decides. From the centre (50, 25) of a 100 by 50
    // rectangle at 45 degrees, the right side is about 70.7 away and the top about 35.4, so the
    // ray leaves at (75, 50). Directions almost parallel to a side skip it, which avoids dividing
    // by nearly zero.
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - origin.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - origin.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - origin.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - origin.y) / d.y);
    return origin + d * std::max(t, 0.f);
}

}  // namespace

// The atlas is held by reference and has to outlive the pass.
CanvasPass::CanvasPass(FontAtlas& fonts, TextureLookup textures) : m_fonts(fonts), m_textures(std::move(textures)) {}

void CanvasPass::Draw(World& world, int width, int height, FrameStats& stats) {
    struct Entry {
        Canvas* canvas;
        int order;
    };
    std::vector<Entry> canvases;
    world.ForEachObject(
        [&](GameObject& object) {
            Canvas* canvas = object.GetComponent<Canvas>();
            // Starting points are root canvases and nested ones with a sorting of their own. Other
            // nested canvases are reached while their parent's tree is walked, so listing them
            // here would draw them twice.
            if (canvas && canvas->Enabled() && (canvas->IsRootCanvas() || canvas->OverrideSorting()) &&
                ui::CanvasesEnabled(object)) {
                canvases.push_back({canvas, canvas->EffectiveSortingOrder()});
            }
        },
        false);
    // A stable sort keeps canvases of equal order in the sequence they were visited, so their
    // layering doesn't flicker between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    m_batch.Begin(width, height, stats);
    for (const Entry& entry : canvases) {
        // A nested canvas takes its mode and camera from its root, not from itself.
        Canvas* root = entry.canvas->RootCanvas();
        Space space;
        if (root && root->Mode() == RenderMode::WorldSpace) {
            space.camera = root->EventCamera();
            if (!space.camera) {
                // Without a camera a world-space canvas has no place on the screen, so it is left
                // out.
                continue;
            }
        }
        // Each start has no clip, so a canvas that overrides the sorting is not cut by masks above
        // it in the hierarchy.
        DrawObject(entry.canvas->GetGameObject(), entry.canvas->GetGameObject(), space, std::nullopt);
    }
    m_batch.End();
}

// Draws the object and then its children, so children lie over their parent and later siblings
// over earlier ones. `root` is the object the walk began at; `clip` is passed by value, so a mask
// narrows it for its own subtree and not for siblings.
void CanvasPass::DrawObject(GameObject& object, const GameObject& root, const Space& space, std::optional<Rect> clip) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // The starting object is exempt from this test; otherwise an overriding canvas would refuse to
    // draw even in its own walk.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && &object != &root) {
        if (!canvas->Enabled() || canvas->OverrideSorting()) {
            return;  // hidden, or drawn in its own place
        }
    }
    const Mask* mask = object.GetComponent<Mask>();
    // A mask needs a rectangle to clip with, so without a RectTransform it counts as absent.
    const bool masks = mask && mask->Enabled() && object.GetComponent<RectTransform>();
    if (!masks || mask->ShowMaskGraphic()) {
        // Set again for every object, because the walk through an earlier sibling may have left a
        // narrower clip in the batch.
        m_batch.SetClip(clip);
        DrawGraphics(object, space);
    }
    if (masks) {
        Vector2 corners[4];
        Corners(object.GetTransform(), space, object.GetComponent<RectTransform>()->GetRect(), corners);
        // Narrowed only after the mask's own graphic is drawn, so a mask clips its children and
        // not itself. Nested masks leave the area they share.
        clip = Intersect(clip, Bounds(corners));
    }
    for (Transform* child : object.GetTransform().Children()) {
        DrawObject(child->GetGameObject(), root, space, clip);
    }
}

void CanvasPass::DrawGraphics(GameObject& object, const Space& space) {
    const RectTransform* rectTransform = object.GetComponent<RectTransform>();
    if (!rectTransform) {
        return;
    }
    const Transform& t = object.GetTransform();
    const Rect rect = rectTransform->GetRect();
    const Outline* outline = object.GetComponent<Outline>();
    const bool outlined = outline && outline->Enabled();
    // The outline's colour faded with the subtree.
    const Color outlineColor = [&] {
        Color c = outline ? outline->EffectColor() : Color::clear;
        c.a *= ui::GroupAlpha(object);
        return c;
    }();
    // Every sign combination is used, so the outline lies on all four diagonals whatever the signs
    // of the effect distance: (2, -2) and (2, 2) give the same four copies.
    const Vector2 outlineOffsets[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

    // Emits one rectangle with its outline copies first, so that they end up underneath. An
    // outline follows the alpha of what it surrounds: 0.5 on a quad of 0.4 is drawn at 0.2. The
    // caller sets the texture beforehand, and the copies use the same one, so a glyph's outline
    // has the glyph's shape.
    auto quad = [&](const Rect& r, const Vector2(&uv)[4], Color color) {
        if (outlined) {
            for (Vector2 o : outlineOffsets) {
                const Vector2 d = Vector2::Scale(o, outline->EffectDistance());
                Vector2 c[4];
                Corners(t, space, Rect(r.x + d.x, r.y + d.y, r.width, r.height), c);
                m_batch.Quad(c, uv, Color(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a));
            }
        }
        Vector2 c[4];
        Corners(t, space, r, c);
        m_batch.Quad(c, uv, color);
    };

    if (const Image* image = object.GetComponent<Image>(); image && image->Enabled()) {
        const Color color = image->VisibleColor();
        m_batch.SetTexture(0, false);
        // A fill of 1 or more takes the plain quad below, which needs no pie even for radial
        // methods.
        if (color.a > 0 && image->Type() == ImageType::Filled && image->FillAmount() < 1) {
            const float fill = image->FillAmount();
            switch (image->GetFillMethod()) {
                case FillMethod::Horizontal:
                    quad(Rect(rect.x, rect.y, rect.width * fill, rect.height), kFullUv, color);
                    break;
                case FillMethod::Vertical:
                    quad(Rect(rect.x, rect.y, rect.width, rect.height * fill), kFullUv, color);
                    break;
                default: {
                    // A pie from the origin, clockwise from its start, over the filled share of its sweep.
                    const FillMethod m = image->GetFillMethod();
                    // The pivot sits where the full sweep covers the rectangle: the lower left
                    // corner for 90 degrees from up to right, the middle of the bottom edge for
                    // 180 from left over the top to right, and the centre for a full turn.
                    const Vector2 origin = m == FillMethod::Radial90    ? rect.Min()
                                           : m == FillMethod::Radial180 ? Vector2(rect.Center().x, rect.y)
                                                                        : rect.Center();
                    const float start = m == FillMethod::Radial180 ? -90.f : 0.f;
                    const float sweep = (m == FillMethod::Radial90    ? 90.f
                                         : m == FillMethod::Radial180 ? 180.f
                                                                      : 360.f) *
                                        fill;
                    // Slices span at most 10 degrees: a full-turn fill of 0.25 sweeps 90 degrees
                    // in 9 slices. At least one slice keeps the divisions by `steps` below valid
                    // when the fill is 0.
                    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 10.f)));
                    const Vector2 o = space.ToScreen(t.TransformPoint({origin.x, origin.y, 0}));
                    for (int i = 0; i < steps; ++i) {
                        const Vector2 a = EdgePoint(rect, origin, start + sweep * static_cast<float>(i) / steps);
                        const Vector2 b = EdgePoint(rect, origin, start + sweep * static_cast<float>(i + 1) / steps);
                        m_batch.Triangle({o, {0.5f, 0.5f}, color},
                                         {space.ToScreen(t.TransformPoint({a.x, a.y, 0})), {0.5f, 0.5f}, color},
                                         {space.ToScreen(t.TransformPoint({b.x, b.y, 0})), {0.5f, 0.5f}, color});
                    }
                    break;
                }
            }
        } else if (color.a > 0) {
            quad(rect, kFullUv, color);
        }
    }
    if (const RawImage* raw = object.GetComponent<RawImage>(); raw && raw->Enabled()) {
        const Color color = raw->VisibleColor();
        if (color.a > 0) {
            // The lookup runs only when a texture is assigned; otherwise 0 is used, the same value
            // the lookup gives for a texture not drawn yet.
            const unsigned texture = raw->Texture() ? m_textures(raw->Texture().get()) : 0;
            const Rect& uv = raw->UVRect();
            const Vector2 uvs[4] = {uv.Min(), {uv.x + uv.width, uv.y}, uv.Max(), {uv.x, uv.y + uv.height}};
            m_batch.SetTexture(texture, false);
            quad(rect, uvs, color);
        }
    }
    auto drawText = [&](const std::vector<TextRun>& runs, TextAnchor alignment) {
        const Vector2 origin = space.ToScreen(t.TransformPoint({0, 0, 0}));
        // The length on the screen of one local unit along x, so that glyphs are laid out for the
        // size they appear at. An object scaled by 2 on a screen-space canvas gives 2.
        const float pixelsPerUnit = (space.ToScreen(t.TransformPoint({1, 0, 0})) - origin).Magnitude();
        for (const GlyphQuad& g : LayOutText(runs, rect, alignment, pixelsPerUnit, m_fonts)) {
            const Vector2 uvs[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
            // Set per glyph, since the layout names a texture for each one.
            m_batch.SetTexture(g.texture, true);
            quad(g.rect, uvs, g.color);
        }
    };
    if (const Text* text = object.GetComponent<Text>(); text && text->Enabled()) {
        drawText(text->ShownRuns(), text->Alignment());
    }

    // Widgets authored without parts of their own.
    const float alpha = ui::GroupAlpha(object);
    // The fallback bar appears only when no graphic is found by the child search; otherwise those
    // graphics are the slider's look and are drawn by their own objects. The faint quad is the
    // track and the brighter one the value.
    if (const Slider* slider = object.GetComponent<Slider>();
        slider && slider->Enabled() && object.GetComponentsInChildren<Graphic>().empty()) {
        m_batch.SetTexture(0, false);
        quad(rect, kFullUv, Color(1, 1, 1, 0.25f * alpha));
        quad(Rect(rect.x, rect.y, rect.width * slider->NormalizedValue(), rect.height), kFullUv,
             Color(1, 1, 1, 0.9f * alpha));
    }
    if (const Toggle* toggle = object.GetComponent<Toggle>();
        toggle && toggle->Enabled() && !toggle->GetGraphic() && !object.GetComponent<Graphic>()) {
        m_batch.SetTexture(0, false);
        quad(rect, kFullUv, Color(1, 1, 1, 0.3f * alpha));
        if (toggle->IsOn()) {
            // A quarter inset with half the size centres the mark: a 100 by 40 toggle gets a 50 by
            // 20 box at (25, 10) from its corner.
            const Vector2 inset = rect.Size() * 0.25f;
            quad(Rect(rect.x + inset.x, rect.y + inset.y, rect.width * 0.5f, rect.height * 0.5f), kFullUv,
                 Color(1, 1, 1, alpha));
        }
    }
    if (const InputField* field = object.GetComponent<InputField>();
        field && field->Enabled() && !field->TextComponent()) {
        // A password is replaced by asterisks before layout, so its text never becomes glyphs
        // here.
        const std::string shown = field->ContentType() == InputContentType::Password
                                      ? std::string(field->GetText().size(), '*')
                                      : field->GetText();
        drawText({{shown + (field->IsFocused() ? "|" : ""), Color(1, 1, 1, alpha), 14, false, false}},
                 TextAnchor::MiddleLeft);
    }
    // The range test guards the indexing below; a value of -1 or an empty option list draws
    // nothing.
    if (const Dropdown* dropdown = object.GetComponent<Dropdown>();
        dropdown && dropdown->Enabled() && !dropdown->CaptionText() && dropdown->Value() >= 0 &&
        dropdown->Value() < static_cast<int>(dropdown->Options().size())) {
        drawText({{dropdown->Options()[static_cast<std::size_t>(dropdown->Value())].Text, Color(1, 1, 1, alpha), 14,
                   false, false}},
                 TextAnchor::MiddleLeft);
    }
}

}  // namespace engine::window
