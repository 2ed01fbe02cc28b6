// Placeholder: replaced by the real graphics layer.
#include "game/platform/graphics.h"

#include <array>

namespace bgi {
namespace {
std::array<std::uint8_t, kScreenWidth * kScreenHeight> frame{};
}
const std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
const LinkedImage gothicFont{"Gothic"}, sansSerifFont{"SansSerif"}, smallFont{"Small"},
    triplexFont{"Triplex"};
const LinkedImage attDriver{"AT&T"}, cgaDriver{"CGA"}, egavgaDriver{"EGAVGA"}, hercDriver{"HERC"},
    pc3270Driver{"PC3270"};
int RegisterBGIfont(const LinkedImage&) { return 0; }
int RegisterBGIdriver(const LinkedImage&) { return 0; }
void SetFailingRegistration(std::string) {}
int GraphResult() { return grOk; }
std::string GraphErrorMsg(int) { return {}; }
void InitGraph(int&, int&, const char*) {}
void CloseGraph() {}
void RestoreCrtMode() {}
void SetColor(int) {}
int GetColor() { return 15; }
void SetBkColor(int) {}
int GetBkColor() { return 0; }
void SetFillStyle(int, int) {}
void Bar(int, int, int, int) {}
void MoveTo(int, int) {}
void LineTo(int, int) {}
void Line(int, int, int, int) {}
void PutPixel(int, int, int) {}
int GetPixel(int, int) { return 0; }
void SetTextStyle(int, int, int) {}
void GetTextSettings(TextSettings& settings) { settings = {}; }
void OutTextXY(int, int, std::string_view) {}
std::uint32_t ImageSize(int, int, int, int) { return 0; }
void GetImage(int, int, int, int, void*) {}
void PutImage(int, int, const void*, int) {}
const std::uint8_t* FrameBuffer() { return frame.data(); }
std::uint64_t FrameVersion() { return 0; }
}  // namespace bgi
