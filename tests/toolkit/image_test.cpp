// Tests of images: the sizes read from PNG and icon files, refusal of damaged files, and the
// draw records of the headless graphics context, including a custom cell that draws an image.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "toolkit/cell.h"
#include "toolkit/graphics_context.h"
#include "toolkit/image.h"
#include "toolkit/view.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends `v` with the highest byte first, the order both file formats use: 13 becomes 0, 0, 0,
// 13. `shift` has to be signed, since the loop ends when it drops from 0 to -8.
void put32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Builds just the start of a PNG: 8 bytes of signature, then the IHDR chunk without its checksum,
// and no pixel data. That makes 29 bytes, with the chunk type at offset 12, the width at 16 and
// the height at 20. An image that loads from this must take its size from the header alone.
Bytes png(std::uint32_t width, std::uint32_t height) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length of the IHDR data: 4 bytes of width, 4 of height and the 5 bytes added last.
    put32(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    put32(b, width);
    put32(b, height);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

// One element of an icon file. The written length and the real payload are separate, so a case can
// make them disagree, as {"is32", 400, 4} does.
struct Element {
    const char* type;
    std::uint32_t length;  // as written in the file, header included
    std::size_t payload;   // bytes actually following the header
};

// An icon file of `elements`; `declared` overrides the file length in its header when not 0.
Bytes icns(std::vector<Element> elements, std::uint32_t declared = 0) {
    Bytes body;
    for (const auto& e : elements) {
        // Copies exactly the four letters of the type, without the terminating zero of the
        // literal.
        body.insert(body.end(), e.type, e.type + 4);
        put32(body, e.length);
        body.insert(body.end(), e.payload, 0);
    }
    Bytes b{'i', 'c', 'n', 's'};
    // The file length counts its own 8-byte header of magic and length. One element of 8 bytes
    // therefore gives 16.
    put32(b, declared ? declared : static_cast<std::uint32_t>(body.size() + 8));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

struct ImageCase {
    const char* what;
    Bytes bytes;
    bool loads;
    tk::Size size;
};

TEST(Image, SizesAndDamagedFiles) {
    Bytes cutPng = png(4, 4);
    // Twenty bytes end right behind the width at offsets 16 to 19, so the height is missing.
    cutPng.resize(20);
    Bytes noIhdr = png(4, 4);
    // Offset 12 holds the first letter of the chunk type, which turns "IHDR" into "XHDR" and
    // leaves the rest intact.
    noIhdr[12] = 'X';
    // Element lengths include the 8-byte element header, so a length of 3 is impossible, and the
    // sound it32 element behind it is not used either. In the case declaring 16 bytes, the file
    // header and the is32 element fill them exactly. The larger ic10 element lies beyond and must
    // not count, which leaves 16 by 16.
    const ImageCase cases[] = {
        {"PNG", png(2, 3), true, {2, 3}},
        {"PNG of no pixels", png(0, 3), false, {}},
        {"PNG cut inside its header", cutPng, false, {}},
        {"PNG whose first chunk is no IHDR", noIhdr, false, {}},
        {"icon file: the largest known element", icns({{"is32", 12, 4}, {"it32", 16, 8}, {"TOC ", 8, 0}}), true, {128, 128}},
        {"icon file without image elements", icns({{"TOC ", 8, 0}}), false, {}},
        {"icon element longer than the file", icns({{"is32", 400, 4}}), false, {}},
        {"icon element shorter than its header", icns({{"is32", 3, 0}, {"it32", 8, 0}}), false, {}},
        {"icon file declaring more bytes than it has", icns({{"ic08", 8, 0}}, 5000), true, {256, 256}},
        {"icon file declaring fewer bytes: the rest is ignored", icns({{"is32", 8, 0}, {"ic10", 8, 0}}, 16), true, {16, 16}},
        {"empty", {}, false, {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, false, {}},
    };
    for (const auto& c : cases) {
        auto image = tk::Image::initWithData(c.bytes);
        EXPECT_EQ(image != nullptr, c.loads) << c.what;
        // EXPECT_EQ does not stop the test, so a null image must be kept from the size check.
        if (image) {
            EXPECT_EQ(image->size(), c.size) << c.what;
        }
    }
}

TEST(Image, FromFile) {
    TempFolder folder;
    // An element of nothing but its header is enough, because the size follows from its type.
    const Bytes bytes = icns({{"ic07", 8, 0}});
    // Building the string from iterators keeps the zero bytes of the lengths; a C string would end
    // at the first one.
    const auto path = folder.write("fileExist.icns", std::string(bytes.begin(), bytes.end()));
    auto image = tk::Image::initWithContentsOfFile(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->naturalSize(), (tk::Size{128, 128}));
    EXPECT_EQ(tk::Image::initWithContentsOfFile(folder.path("missing.icns")), nullptr);
    EXPECT_EQ(tk::Image::initWithContentsOfFile(folder.path("")), nullptr) << "a directory is no image";
}

TEST(GraphicsContext, RecordsDrawingOfTheInnermostContext) {
    auto image = tk::Image::initWithData(png(32, 32));
    ASSERT_NE(image, nullptr);
    image->drawAtPoint({1, 1});  // no context: nothing, and no crash
    // Contexts nest by scope: the newest one receives the drawing, and its destruction makes the
    // one before it current again.
    tk::GraphicsContext outer;
    {
        tk::GraphicsContext inner;
        // The image has 32 by 32 pixels, but the record below must show the size set here.
        image->setSize({16, 16});
        image->drawAtPoint({3, 4}, tk::CompositingOperation::SourceOver);
        // The count is an ASSERT because log()[0] is read next, which an empty log does not have.
        ASSERT_EQ(inner.log().size(), 1u);
        EXPECT_EQ(inner.log()[0].image, image.get());
        EXPECT_EQ(inner.log()[0].rect, (tk::Rect{{3, 4}, {16, 16}}));
        EXPECT_EQ(inner.log()[0].operation, tk::CompositingOperation::SourceOver);
    }
    EXPECT_EQ(tk::GraphicsContext::current(), &outer);
    EXPECT_TRUE(outer.log().empty());
}

TEST(Cell, DefaultDrawingShowsTheValueAsText) {
    tk::View view;
    tk::Cell cell;
    tk::GraphicsContext context;
    cell.drawWithFrame({{0, 0}, {10, 10}}, view);  // empty value: nothing drawn
    cell.setObjectValue(plist::Value(42));
    cell.drawWithFrame({{0, 0}, {10, 10}}, view);
    cell.setObjectValue(plist::Value(true));
    cell.drawWithFrame({{0, 0}, {10, 10}}, view);
    // Three draws leave two records, so the empty cell recorded nothing. Each record keeps the
    // text of its own draw, although the same cell was given a new value in between.
    ASSERT_EQ(context.log().size(), 2u);
    EXPECT_EQ(context.log()[0].text, "42");
    EXPECT_EQ(context.log()[1].text, "1") << "a truth value reads as 1 or 0";
    EXPECT_EQ(context.log()[0].kind, tk::DrawRecord::Kind::Text);
}

}  // namespace
