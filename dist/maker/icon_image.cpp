// Draws the icon (a white "V" on a blue screen in a grey frame) and packs it.
#include "dist/maker/icon_image.h"

#include <array>
#include <cstdint>

namespace distmaker {
namespace {

constexpr int kSize = 32;

void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xFFFF));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// Colour index of a pixel, (0, 0) at the top left.
uint8_t pixel(int x, int y) {
  constexpr uint8_t kGrey = 7, kBlue = 1, kWhite = 15, kBlack = 0;
  if (x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2) return kBlack;
  if (x < 4 || y < 4 || x >= kSize - 4 || y >= kSize - 4) return kGrey;
  // The two strokes of the V meet at the bottom centre.
  int fromLeft = (y - 6) / 2 + 8, fromRight = kSize - 1 - fromLeft;
  if (y >= 6 && y <= 26 && (x - fromLeft <= 1 && x - fromLeft >= -1)) return kWhite;
  if (y >= 6 && y <= 26 && (x - fromRight <= 1 && x - fromRight >= -1)) return kWhite;
  return kBlue;
}

// The 16 colours of the text screen as blue, green, red, reserved.
constexpr std::array<uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace

std::string makeIcon() {
  constexpr uint32_t kHeaderSize = 40;
  constexpr uint32_t kPaletteSize = 16 * 4;
  constexpr uint32_t kPixelBytes = kSize * kSize / 2;
  constexpr uint32_t kMaskBytes = kSize * kSize / 8;
  constexpr uint32_t kImageSize = kHeaderSize + kPaletteSize + kPixelBytes + kMaskBytes;
  constexpr uint32_t kImageOffset = 6 + 16;

  std::string out;
  put16(out, 0);  // reserved
  put16(out, 1);  // an icon
  put16(out, 1);  // one image
  out.push_back(static_cast<char>(kSize));
  out.push_back(static_cast<char>(kSize));
  out.push_back(16);  // colours
  out.push_back(0);
  put16(out, 1);  // planes
  put16(out, 4);  // bits per pixel
  put32(out, kImageSize);
  put32(out, kImageOffset);

  put32(out, kHeaderSize);
  put32(out, kSize);
  put32(out, kSize * 2);  // colour and mask halves
  put16(out, 1);
  put16(out, 4);
  put32(out, 0);  // no compression
  put32(out, kPixelBytes + kMaskBytes);
  put32(out, 0);
  put32(out, 0);
  put32(out, 16);
  put32(out, 0);
  for (uint32_t rgb : kPalette) {
    out.push_back(static_cast<char>(rgb & 0xFF));
    out.push_back(static_cast<char>((rgb >> 8) & 0xFF));
    out.push_back(static_cast<char>((rgb >> 16) & 0xFF));
    out.push_back(0);
  }
  // Rows are stored bottom up.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      out.push_back(static_cast<char>(pixel(x, y) << 4 | pixel(x + 1, y)));
    }
  }
  out.append(kMaskBytes, '\0');  // every pixel opaque
  return out;
}

}  // namespace distmaker
