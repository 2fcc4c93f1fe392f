#pragma once
// An image a camera draws into and a raw image shows, authored as an asset (assets/<name>.json):
//     {"Width": 512, "Height": 512}
// Every field that names the same asset shares one instance, so a camera and the widget showing its picture
// meet through the name.
namespace engine {

class RenderTexture {
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    template <class V>
    void Fields(V& v) {
        v("Width", m_width);
        v("Height", m_height);
        if constexpr (requires { v.Context(); }) {
            if (m_width < 1 || m_height < 1 || m_width > 8192 || m_height > 8192) {
                v.Context().Error("a render texture is 1 to 8192 pixels wide and high");
            }
        }
    }

private:
    int m_width = 256;
    int m_height = 256;
};

}  // namespace engine
