/*
 * Tests the display and quality settings and the writing of screenshots. Settings are changed
 * through static calls inside a World::Scope and read back, with refusals counted in the world's
 * log. For captures, a frame source set on DisplaySettings supplies pixels, ScreenCapture writes
 * them as a PNG into a temporary profile folder, and a small reader decodes the file so that the
 * pixels can be compared.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "Recorder.h"
#include "TempDir.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"

using namespace engine;

namespace {

TEST(Display, ResolutionChangesAreAnnouncedAndBadSizesRefused) {
    World world(enginetest::QuietWorld());
    World::Scope scope(world);
    std::vector<std::string> heard;
    world.Static<DisplaySettings>().ResolutionChanged +=
        Listener<int, int>(&heard, [&](int w, int h) { heard.push_back(std::to_string(w) + "x" + std::to_string(h)); });
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    Screen::SetResolution(1536, 864, true);
    Screen::SetResolution(1536, 864, true);  // no change, no notice
    // A zero width and an oversized height are each refused as a whole: the size stays 1536 x 864,
    // the mode stays as it was although the second call asks for Windowed, and no listener is
    // told.
    Screen::SetResolution(0, 864, true);
    Screen::SetResolution(1280, 99999, FullScreenMode::Windowed);
    EXPECT_EQ(heard, (std::vector<std::string>{"1536x864"}));
    EXPECT_EQ(Screen::Width(), 1536);
    EXPECT_EQ(Screen::Mode(), FullScreenMode::FullScreenWindow);
    EXPECT_EQ(world.Log().CountOf("refused"), 2u);
}

TEST(Display, QualityLevelsAreClampedAndSettingsReadBack) {
    World world(enginetest::QuietWorld());
    World::Scope scope(world);
    EXPECT_EQ(QualitySettings::Names().size(), 5u);
    // Five levels make 0 to 4 the valid range, so 7 becomes 4 and -2 becomes 0.
    for (auto [asked, got] : {std::pair{3, 3}, {0, 0}, {7, 4}, {-2, 0}}) {
        QualitySettings::SetQualityLevel(asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), got) << asked;
    }
    QualitySettings::SetLodBias(0.9f);
    QualitySettings::SetVSyncCount(1);
    EXPECT_FLOAT_EQ(QualitySettings::LodBias(), 0.9f);
    EXPECT_EQ(QualitySettings::VSyncCount(), 1);
    QualitySettings::SetVSyncCount(9);
    EXPECT_EQ(QualitySettings::VSyncCount(), 4);
}

// Reads a PNG made of stored deflate blocks back into pixels, checking every checksum on the way.
struct PngReader {
    // PNG numbers are big-endian: 00 00 01 2C is 300. Each char goes through uint8_t first,
    // because a signed char of 0x80 or more would spread its sign into the higher bytes.
    static std::uint32_t Be32(const std::string& s, std::size_t at) {
        return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
    }
    // CRC-32 one bit at a time. The term 0u - (c & 1u) is all ones when the low bit is set and
    // zero otherwise, so the polynomial is applied without a branch.
    static std::uint32_t Crc(const std::string& s, std::size_t at, std::size_t n) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::size_t i = at; i < at + n; ++i) {
            c ^= std::uint8_t(s[i]);
            for (int k = 0; k < 8; ++k) {
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            }
        }
        return ~c;
    }
    // Empty pixels when anything does not check out.
    static PixelImage Read(const std::string& png) {
        PixelImage out;
        if (png.substr(0, 8) != "\x89PNG\r\n\x1a\n") {
            return out;
        }
        std::string idat;
        int width = 0, height = 0;
        // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence 12 + n
        // bytes per step.
        for (std::size_t at = 8; at + 12 <= png.size();) {
            std::uint32_t n = Be32(png, at);
            std::string type = png.substr(at + 4, 4);
            // The checksum covers the type and the data but not the length, so it starts at at + 4
            // and runs for n + 4 bytes.
            if (Crc(png, at + 4, n + 4) != Be32(png, at + 8 + n)) {
                return out;
            }
            if (type == "IHDR") {
                width = int(Be32(png, at + 8));
                height = int(Be32(png, at + 12));
                // Accepts 8 bits per channel, RGBA, no interlacing. The explicit length 5 is
                // needed because the literal holds zero bytes, at which a plain C string would
                // end.
                if (png.substr(at + 16, 5) != std::string("\x08\x06\x00\x00\x00", 5)) {
                    return out;
                }
            }
            // Image data may be split over several chunks; together they form one zlib stream.
            if (type == "IDAT") {
                idat += png.substr(at + 8, n);
            }
            at += 12 + n;
        }
        std::string raw;
        std::size_t p = 2;  // zlib header
        // A stored block opens with a flag byte, whose low bit marks the last block, then its
        // length and the complement of that length, low byte first. A length of 300 reads 2C 01 D3
        // FE.
        for (bool last = false; !last && p + 5 <= idat.size();) {
            last = idat[p] & 1;
            std::size_t len = std::uint8_t(idat[p + 1]) | (std::size_t(std::uint8_t(idat[p + 2])) << 8);
            std::size_t nlen = std::uint8_t(idat[p + 3]) | (std::size_t(std::uint8_t(idat[p + 4])) << 8);
            if ((len ^ 0xFFFF) != nlen) {
                return out;
            }
            raw += idat.substr(p + 5, len);
            p += 5 + len;
        }
        // Adler-32 over the unpacked bytes. After the loop above, p stands just behind the last
        // block, where the stream keeps this sum in big-endian order.
        std::uint32_t a = 1, b = 0;
        for (char ch : raw) {
            a = (a + std::uint8_t(ch)) % 65521;
            b = (b + a) % 65521;
        }
        if (Be32(idat, p) != ((b << 16) | a)) {
            return out;
        }
        out.width = width;
        out.height = height;
        for (int y = 0; y < height; ++y) {
            // Every row has one filter byte in front of its pixels: at width 300 the rows start at
            // 0, 1201, 2402. Only filter 0 is accepted, since the bytes are then the pixels
            // themselves.
            std::size_t row = std::size_t(y) * (std::size_t(width) * 4 + 1);
            if (raw[row] != 0) {
                return PixelImage{};
            }
            auto first = raw.begin() + static_cast<long>(row) + 1;
            out.rgba.insert(out.rgba.end(), first, first + static_cast<long>(width) * 4);
        }
        return out;
    }
};

// A world whose profile folder is a fresh one, where relative capture paths go.
struct CaptureFixture : testing::Test {
    static WorldOptions WithProfile(const enginetest::TempDir& dir) {
        auto options = enginetest::QuietWorld();
        options.profileDir = dir.Path();
        return options;
    }
    // The order of these members matters: the world is built from the folder's path and the scope
    // from the world, and they are torn down in reverse.
    enginetest::TempDir dir;
    World world{WithProfile(dir)};
    World::Scope scope{world};
};

TEST_F(CaptureFixture, HeadlessThereIsNoFrameAndNothingIsWritten) {
    EXPECT_EQ(ScreenCapture::CaptureScreenshot("Screenshot_1.png"), CaptureResult::NoFrame);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Screenshot_1.png"));
    EXPECT_TRUE(world.Log().Contains("no frame has been drawn"));
}

TEST_F(CaptureFixture, WritesTheRenderersFrameAsPng) {
    // 300 x 60 RGBA is 72 000 bytes of pixels: more than one stored block.
    PixelImage frame;
    frame.width = 300;
    frame.height = 60;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Red wraps after 255, so x = 256 stores 0 again. The mix of x, y and x ^ y makes
            // swapped axes or shifted rows show up in the comparison.
            for (std::uint8_t v : {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), std::uint8_t(255)}) {
                frame.rgba.push_back(v);
            }
        }
    }
    // The source captures the frame by reference, so the frame has to outlive the captures that
    // use it.
    world.Static<DisplaySettings>().SetFrameSource([&] { return std::optional<PixelImage>(frame); });
    ASSERT_EQ(ScreenCapture::CaptureScreenshot("shots/Screenshot_2.png"), CaptureResult::Written);
    PixelImage back = PngReader::Read(dir.Read("shots/Screenshot_2.png"));
    EXPECT_EQ(back.width, 300);
    EXPECT_EQ(back.height, 60);
    EXPECT_TRUE(back.rgba == frame.rgba);

    PixelImage broken = frame;
    // Ten bytes cannot fill 300 x 60 pixels, which need 72000; the capture must fail without
    // leaving a file behind.
    broken.rgba.resize(10);
    world.Static<DisplaySettings>().SetFrameSource([&] { return std::optional<PixelImage>(broken); });
    EXPECT_EQ(ScreenCapture::CaptureScreenshot("bad.png"), CaptureResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "bad.png"));
}

}  // namespace
