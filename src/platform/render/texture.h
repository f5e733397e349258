#pragma once
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/render/image.h"

namespace bx {

// A 2D GL texture: from pixels computed in code, from a PNG or WebP file, or a render target.
// Image textures keep their bytes as given (sRGB colours stay sRGB unless `srgb` is set, in
// which case sampling returns linear values); surface programs convert with srgb_to_linear.
class Texture {
 public:
  // R8: one byte a texel, read as red (green and blue 0, alpha 1). R11G11B10F: three small
  // floats and no alpha in four bytes, half of RGBA16F.
  enum class Format { RGBA8, SRGB8_ALPHA8, R8, RGBA16F, R11G11B10F, DEPTH16, DEPTH24, DEPTH32F };
  // How a format is stored: the GL internal format, the format and type of pixels handed to
  // it, and the bytes of one texel. Render buffers and cube maps take the same.
  struct Storage {
    unsigned internal, format, type;
    int bytes;
  };
  static Storage storage(Format f);
  struct Options {
    bool mipmaps = true;
    bool filter = true;   // linear (and trilinear with mipmaps), else nearest
    bool repeat = false;  // wrap, else clamp to edge
    bool srgb = false;
    // Images wider or taller than this are halved (as a mipmap level is made) until they fit;
    // 0 keeps every size. For pictures never shown large enough to need their top level.
    int max_size = 0;
  };

  static std::shared_ptr<Texture> from_image(const Image& image, const Options& options);
  static std::shared_ptr<Texture> from_image(const Image& image) { return from_image(image, Options{}); }
  static std::shared_ptr<Texture> from_pixels(int width, int height, const std::uint8_t* rgba, const Options& options);
  // One value a texel (R8), a quarter of the memory of RGBA: masks such as glyph coverage.
  static std::shared_ptr<Texture> from_channel(int width, int height, const std::uint8_t* values,
                                               const Options& options);
  // nullptr with `error` when the file is missing or does not decode.
  static std::shared_ptr<Texture> load(const std::string& path, const Options& options, std::string* error = nullptr);
  static std::shared_ptr<Texture> load(const std::string& path, std::string* error = nullptr) {
    return load(path, Options{}, error);
  }
  // Storage without data, for drawing into. Depth formats compare for shadow lookups when `compare`.
  static std::shared_ptr<Texture> target(int width, int height, Format format, bool filter = true,
                                         bool compare = false);
  // 1x1 opaque white, bound to samplers a material leaves unset.
  static const std::shared_ptr<Texture>& white();

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Replaces the pixels (same or new size).
  void update(const Image& image);
  // The same for a texture made from_channel.
  void update_channel(int width, int height, const std::uint8_t* values);
  void set_filter(bool linear);
  void set_repeat(bool repeat);

  unsigned id() const { return _id; }
  int width() const { return _size.x; }
  int height() const { return _size.y; }
  ivec2 size() const { return _size; }
  Format format() const { return _format; }
  bool mipmapped() const { return _mipmaps; }
  void bind(int unit) const;
  std::int64_t bytes() const { return _bytes; }

 private:
  Texture() = default;
  void allocate(const std::uint8_t* rgba);
  void apply_sampling();
  unsigned _id = 0;
  std::uint32_t _epoch = 0;
  ivec2 _size{0, 0};
  Format _format = Format::RGBA8;
  bool _mipmaps = false, _filter = true, _repeat = false;
  std::int64_t _bytes = 0;
};

}  // namespace bx
