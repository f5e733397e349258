/*
 * Checks images and textures from decoded bytes to the colours a shader samples. The Image tests
 * need no drawing and compare packed pixels, while the Textures tests upload an image, draw it
 * through show() and read the 16 by 16 result back. Where exact colours are compared with a
 * texture drawn at a larger size, filtering and mipmaps are switched off so that each pixel shows
 * one texel.
 */
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <vector>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/shader_library.h"
#include "platform/render/texture.h"
#include "platform/render/viewport.h"
#include "render_fixture.h"

#include <stb/stb_image_write.h>

using namespace bx;

namespace {

// Pixels with an even x + y take a, so (0, 0) is a and (1, 0) is b.
Image checker(int n, Color a, Color b) {
  Image img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) img.set_pixel(x, y, ((x + y) % 2) ? b : a);
  return img;
}

// Draws a program that shows a sampler, unshaded, over the whole view.
Image show(const char* body, std::shared_ptr<Texture> tex) {
  Node3D root;
  // The body is both name and source, so different bodies never share a key and a repeated one
  // finds its variant again. It must call its sampler pic, the input set below.
  auto m = Material::make(ShaderLibrary::get().from_source(body, body));
  m->set_unshaded(true);
  m->set("pic", std::move(tex));
  root.make<MeshNode>(Mesh::make(Primitives::quad({2, 2})), m);
  auto* cam = root.make<Camera>();
  // At distance 1 a 90 degree view spans 2 * tan(45°) = 2 units, exactly the quad's size, so one
  // pixel is 1/16 of the texture coordinates.
  cam->set_fov(90);
  cam->set_position({0, 0, 1});
  Viewport vp({16, 16});
  vp.set_scene(&root);
  vp.render(0);
  return vp.read_pixels();
}

class Textures : public test::RenderTest {};

TEST(ImageDecode, PngAndWebpRoundTripAndGarbageFails) {
  Image src = checker(4, Color::hex("ff0000"), Color::hex("0000ff80"));
  std::vector<uint8_t> png;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        // The writer may deliver the file in several pieces, so each is appended.
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &png, 4, 4, 4, src.data(), 16);
  auto a = Image::decode(png.data(), png.size());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->rgba8(1, 0), 0x0000ff80u);

  uint8_t* webp = nullptr;
  // The 16 is the length of a row in bytes: 4 pixels of 4 bytes.
  size_t wlen = WebPEncodeLosslessRGBA(src.data(), 4, 4, 16, &webp);
  ASSERT_GT(wlen, 0u);
  auto b = Image::decode(webp, wlen);
  // The encoder allocated this buffer. It is freed before the assertion, which would leave the
  // test early on failure.
  WebPFree(webp);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->rgba8(0, 0), 0xff0000ffu);
  EXPECT_EQ(b->rgba8(1, 0), 0x0000ff80u);

  std::string err;
  // A complete PNG signature followed by bytes that form no valid chunk, so recognising the format
  // is not enough to succeed. The call with junk + 8 tries the same bytes without the signature.
  const uint8_t junk[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
  EXPECT_FALSE(Image::decode(junk, sizeof junk, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(Image::decode(junk + 8, 8, &err));
  EXPECT_FALSE(Image::load("/nonexistent/x.png", &err));
  EXPECT_NE(err.find("/nonexistent/x.png"), std::string::npos);
}

TEST_F(Textures, RepeatAndClampAndNearest) {
  const Color red = Color::hex("ff0000"), blue = Color::hex("0000ff");
  Texture::Options o;
  o.mipmaps = false;
  o.filter = false;
  o.repeat = true;
  auto tex = Texture::from_image(checker(2, red, blue), o);
  const char* twice = "uniform sampler2D pic;\nvoid surface(inout Surface s) { s.albedo = texture(pic, v_uv * 2.0).rgb; }\n";
  Image rep = show(twice, tex);
  // 16 px over two periods of a 2x2 checker: 4 px cells alternating.
  EXPECT_EQ(rep.rgba8(1, 1), rep.rgba8(9, 1));
  // Pixel 1 samples u = 0.19 and pixel 9 u = 1.19, the same texel one period on. Pixel 5 samples
  // 0.69, the other texel.
  EXPECT_NE(rep.rgba8(1, 1), rep.rgba8(5, 1));
  tex->set_repeat(false);
  Image clamp = show(twice, tex);
  // Past u = 1 the edge column holds.
  EXPECT_EQ(clamp.rgba8(10, 1), clamp.rgba8(14, 1));
  EXPECT_EQ(clamp.rgba8(10, 9), clamp.rgba8(14, 9));
}

TEST_F(Textures, MipmapsAverageTheImage) {
  Texture::Options o;
  o.repeat = true;
  auto tex = Texture::from_image(checker(64, Color(1, 1, 1, 1), Color(0, 0, 0, 1)), o);
  EXPECT_TRUE(tex->mipmapped());
  // 64 halves to 1 in six steps, so level 6 is a single texel averaging the whole checker.
  Image img = show("uniform sampler2D pic;\nvoid surface(inout Surface s) { s.albedo = textureLod(pic, v_uv, 6.0).rgb; }\n", tex);
  // Half white, half black, shown in sRGB: the average 0.5 reads about 0.735.
  EXPECT_NEAR(img.pixel(8, 8).r, 0.735f, 0.03f);
}

TEST(ImageHalving, AveragesEachBlockAndFoldsAnOddEdgeIn) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<std::uint8_t> reds;  // row by row; the other channels copy it
    int out_w, out_h;
    std::vector<std::uint8_t> want;
  };
  // In the first case the left block is 0, 255, 255, 0, whose mean of 127.5 rounds up to 128. With
  // an odd width of 3 the last column joins the only block: 450 / 6 = 75.
  const std::vector<Case> cases = {
      {"2x2 blocks", 4, 2, {0, 255, 10, 20, 255, 0, 30, 40}, 2, 1, {128, 25}},
      {"odd width", 3, 2, {0, 30, 60, 90, 120, 150}, 1, 1, {75}},
      {"odd height", 2, 3, {0, 10, 20, 30, 40, 50}, 1, 1, {25}},
      {"one pixel", 1, 1, {77}, 1, 1, {77}},
      {"one row", 4, 1, {0, 100, 200, 250}, 2, 1, {50, 225}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image img(c.w, c.h);
    for (int i = 0; i < c.w * c.h; ++i) std::fill_n(img.data() + i * 4, 4, c.reds[static_cast<size_t>(i)]);
    const Image half = img.halved();
    // The size is asserted so that a wrong one stops the test before pixels outside the image are
    // read.
    ASSERT_EQ(half.width(), c.out_w);
    ASSERT_EQ(half.height(), c.out_h);
    for (int i = 0; i < c.out_w * c.out_h; ++i) {
      SCOPED_TRACE(i);
      const std::uint8_t v = c.want[static_cast<size_t>(i)];
      // The cast is needed for the top byte: a uint8_t is promoted to int, and 128 << 24 does not
      // fit in one.
      EXPECT_EQ(half.rgba8(i % c.out_w, i / c.out_w), std::uint32_t(v) << 24 | v << 16 | v << 8 | v);
    }
  }
  EXPECT_TRUE(Image().halved().empty());
}

TEST_F(Textures, ACappedPictureShowsAsTheWholeOneWhereDrawnSmaller) {
  // Coloured noise, so a level that does not average the one above shows.
  Image img(64, 64);
  // A fixed start makes the noise the same on every run, and the unsigned product wraps around by
  // definition.
  std::uint32_t seed = 7;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      seed = seed * 1664525u + 1013904223u;
      img.set_pixel(x, y, Color(float(seed >> 24) / 255.0f, float((seed >> 16) & 255) / 255.0f, float(x * 4) / 255.0f, 1));
    }
  Texture::Options o;
  o.repeat = true;
  auto whole = Texture::from_image(img, o);
  o.max_size = 32;
  auto capped = Texture::from_image(img, o);
  EXPECT_EQ(capped->size(), ivec2(32, 32));
  EXPECT_TRUE(capped->mipmapped());
  // Half the side needs a quarter of the memory, so a third leaves some room.
  EXPECT_LT(capped->bytes(), whole->bytes() / 3);
  o.max_size = 20;
  // The picture is halved until it fits, 64 to 32 to 16, and not scaled to exactly 20.
  EXPECT_EQ(Texture::from_image(img, o)->size(), ivec2(16, 16));
  // Drawn over 16 px, both are read from their 16-texel level.
  const char* body = "uniform sampler2D pic;\nvoid surface(inout Surface s) { s.albedo = texture(pic, v_uv).rgb; }\n";
  // The whole picture has 4 texels per pixel and uses level 2, the capped one has 2 and uses level
  // 1. Both levels are 16 wide, though rounded at different steps, hence the tolerance below.
  const Image a = show(body, whole), b = show(body, capped);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const Color ca = a.pixel(x, y), cb = b.pixel(x, y);
      EXPECT_NEAR(ca.r, cb.r, 2.5f / 255.0f);
      EXPECT_NEAR(ca.g, cb.g, 2.5f / 255.0f);
      EXPECT_NEAR(ca.b, cb.b, 2.5f / 255.0f);
    }
}

TEST_F(Textures, AOneChannelTextureReadsAsRedAndHoldsAByteATexel) {
  Texture::Options o;
  o.mipmaps = false;
  o.filter = false;
  // Shown as an RGBA texture of (value, 0, 0, 1) is.
  const auto as_rgba = [&](const std::vector<std::uint8_t>& values) {
    Image img(2, 2);
    for (int i = 0; i < 4; ++i) img.set_pixel(i % 2, i / 2, Color(values[static_cast<size_t>(i)] / 255.0f, 0, 0, 1));
    return Texture::from_image(img, o);
  };
  // Puts all four channels in one colour: green shows if g or b is not zero, and blue shows
  // whether alpha reads as one.
  const char* raw = "uniform sampler2D pic;\nvoid surface(inout Surface s) { vec4 t = texture(pic, v_uv); s.albedo = vec3(t.r, t.g + t.b, t.a); }\n";
  const std::vector<std::uint8_t> values = {0, 255, 128, 60}, changed = {255, 0, 30, 0};
  auto tex = Texture::from_channel(2, 2, values.data(), o);
  EXPECT_EQ(tex->format(), Texture::Format::R8);
  EXPECT_EQ(tex->bytes(), 4);
  // The middle of each texel's quarter of the view.
  const auto same = [&](const std::vector<std::uint8_t>& v) {
    const Image want = show(raw, as_rgba(v)), got = show(raw, tex);
    for (int i = 0; i < 4; ++i) {
      const int x = 4 + 8 * (i % 2), y = 4 + 8 * (i / 2);
      EXPECT_EQ(got.rgba8(x, y), want.rgba8(x, y)) << i;
    }
    // Guards against two equally blank pictures: the first two texels differ in both value sets.
    EXPECT_NE(got.rgba8(4, 4), got.rgba8(12, 4));
  };
  same(values);
  tex->update_channel(2, 2, changed.data());
  same(changed);
}

TEST_F(Textures, SrgbTexturesSampleLinear) {
  Texture::Options o;
  o.mipmaps = false;
  o.srgb = true;
  Image grey(1, 1, Color(0.5f, 0.5f, 0.5f, 1));
  const char* raw = "uniform sampler2D pic;\nvoid surface(inout Surface s) { s.albedo = texture(pic, v_uv).rgb; }\n";
  // The stored 0.5 becomes about 0.214 when sampled, and the output conversion brings it back to
  // 0.5.
  EXPECT_NEAR(show(raw, Texture::from_image(grey, o)).pixel(8, 8).r, 0.5f, 0.02f);
  o.srgb = false;
  // Without conversion the bytes read as linear values, shown brighter.
  EXPECT_NEAR(show(raw, Texture::from_image(grey, o)).pixel(8, 8).r, 0.735f, 0.02f);
}

}  // namespace
