#pragma once
// A sound as the game needs to know it: its length. Authored as an asset (assets/<name>.json, e.g.
// assets/audio/Reload.json: {"Length": 2.4}); fields name it as an AssetRef<AudioClip>.
namespace engine {

class AudioClip {
public:
    float Length() const { return m_length; }

    template <class V>
    void Fields(V& v) {
        v("Length", m_length);
        if constexpr (requires { v.Context(); }) {
            if (!(m_length > 0 && m_length <= 3600)) {
                v.Context().Error("a clip lasts more than 0 and at most 3600 seconds");
            }
        }
    }

private:
    float m_length = 1;
};

}  // namespace engine
