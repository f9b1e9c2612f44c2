// Images: reading PNG and icon files far enough to know their size, and recording their drawing.
// Every length read from a file is checked against the bytes before it is used.
#include "toolkit/image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "plist/file_io.h"

namespace tk {

namespace {

// Image files larger than this are refused unread; the panel's icons are a few kilobytes.
constexpr std::size_t kMaxImageBytes = 16u * 1024u * 1024u;

// Icon-file element types with the pixel size of their image, as icon files name them.
struct IconElement {
    char type[5];
    double pixels;
};
constexpr IconElement kIconElements[] = {
    {"is32", 16},  {"icp4", 16},  {"s8mk", 16},   {"il32", 32},  {"icp5", 32}, {"ic11", 32},
    {"ih32", 48},  {"icp6", 64},  {"ic12", 64},   {"it32", 128}, {"ic07", 128}, {"ic13", 256},
    {"ic08", 256}, {"ic14", 512}, {"ic09", 512},  {"ic10", 1024},
};

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The size of a PNG: the width and height of its IHDR chunk, which must come first.
std::optional<Size> pngSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 24 || !std::equal(kPngSignature.begin(), kPngSignature.end(), b.begin())) return std::nullopt;
    if (std::memcmp(&b[12], "IHDR", 4) != 0) return std::nullopt;
    const auto width = bigEndian32(&b[16]), height = bigEndian32(&b[20]);
    if (width == 0 || height == 0) return std::nullopt;
    return Size{double(width), double(height)};
}

// The size of an icon file: its largest image element of a known type. The file's own length
// and every element's length must stay inside the bytes.
std::optional<Size> iconSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 8 || std::memcmp(b.data(), "icns", 4) != 0) return std::nullopt;
    const std::size_t end = std::min<std::size_t>(bigEndian32(&b[4]), b.size());
    double largest = 0;
    for (std::size_t at = 8; at + 8 <= end;) {
        const std::uint32_t length = bigEndian32(&b[at + 4]);
        if (length < 8 || length > end - at) return std::nullopt;
        for (const auto& element : kIconElements)
            if (std::memcmp(&b[at], element.type, 4) == 0) largest = std::max(largest, element.pixels);
        at += length;
    }
    if (largest == 0) return std::nullopt;
    return Size{largest, largest};
}

}  // namespace

Image::Image(std::vector<std::uint8_t> bytes, Size natural)
    : bytes_(std::move(bytes)), naturalSize_(natural), size_(natural) {}

std::shared_ptr<Image> Image::initWithContentsOfFile(const std::string& path) {
    const auto bytes = plist::readFileBytes(path, kMaxImageBytes);
    if (!bytes) return nullptr;
    return initWithData(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
}

std::shared_ptr<Image> Image::initWithData(std::vector<std::uint8_t> bytes) {
    auto size = pngSize(bytes);
    if (!size) size = iconSize(bytes);
    if (!size) return nullptr;
    return std::shared_ptr<Image>(new Image(std::move(bytes), *size));
}

void Image::setSize(Size size) { updateProperty(size_, size, "size"); }

void Image::drawAtPoint(Point point, CompositingOperation operation) const {
    GraphicsContext* context = GraphicsContext::current();
    if (!context) return;
    context->record({DrawRecord::Kind::Image, this, {}, Rect{point, size_}, operation});
}

}  // namespace tk
