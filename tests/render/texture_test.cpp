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

Image checker(int n, Color a, Color b) {
  Image img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) img.set_pixel(x, y, ((x + y) % 2) ? b : a);
  return img;
}

// Draws a program that shows a sampler, unshaded, over the whole view.
Image show(const char* body, std::shared_ptr<Texture> tex) {
  Node3D root;
  auto m = Material::make(ShaderLibrary::get().from_source(body, body));
  m->set_unshaded(true);
  m->set("pic", std::move(tex));
  root.make<MeshNode>(Mesh::make(Primitives::quad({2, 2})), m);
  auto* cam = root.make<Camera>();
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
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &png, 4, 4, 4, src.data(), 16);
  auto a = Image::decode(png.data(), png.size());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->rgba8(1, 0), 0x0000ff80u);

  uint8_t* webp = nullptr;
  size_t wlen = WebPEncodeLosslessRGBA(src.data(), 4, 4, 16, &webp);
  ASSERT_GT(wlen, 0u);
  auto b = Image::decode(webp, wlen);
  WebPFree(webp);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->rgba8(0, 0), 0xff0000ffu);
  EXPECT_EQ(b->rgba8(1, 0), 0x0000ff80u);

  std::string err;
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
  Image img = show("uniform sampler2D pic;\nvoid surface(inout Surface s) { s.albedo = textureLod(pic, v_uv, 6.0).rgb; }\n", tex);
  // Half white, half black, shown in sRGB: the average 0.5 reads about 0.735.
  EXPECT_NEAR(img.pixel(8, 8).r, 0.735f, 0.03f);
}

TEST_F(Textures, SrgbTexturesSampleLinear) {
  Texture::Options o;
  o.mipmaps = false;
  o.srgb = true;
  Image grey(1, 1, Color(0.5f, 0.5f, 0.5f, 1));
  const char* raw = "uniform sampler2D pic;\nvoid surface(inout Surface s) { s.albedo = texture(pic, v_uv).rgb; }\n";
  EXPECT_NEAR(show(raw, Texture::from_image(grey, o)).pixel(8, 8).r, 0.5f, 0.02f);
  o.srgb = false;
  // Without conversion the bytes read as linear values, shown brighter.
  EXPECT_NEAR(show(raw, Texture::from_image(grey, o)).pixel(8, 8).r, 0.735f, 0.02f);
}

}  // namespace
