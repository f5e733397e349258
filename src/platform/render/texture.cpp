/*
 * Creates, refills and samples 2D GL textures and keeps the shared count of texture memory in step
 * with them. Each factory sets size, format and sampling flags on a new object and then calls
 * allocate, which makes the GL name if there is none, uploads level 0, builds mipmaps and ends in
 * apply_sampling. The update methods take the same path, so a texture keeps its name when its size
 * changes. The GL epoch stored with the name is what white() and the destructor check before they
 * rely on that name.
 */
#include "platform/render/texture.h"

#include "platform/render/gl.h"
#include "platform/render/gpu_memory.h"

namespace bx {
Texture::Storage Texture::storage(Format f) {
  switch (f) {
    case Texture::Format::RGBA8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
    case Texture::Format::SRGB8_ALPHA8: return {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
    case Texture::Format::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1};
    case Texture::Format::RGBA16F: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8};
    // The last number is what the GPU stores, not what a caller would upload: three half floats
    // take 6 bytes, the packed texel 4.
    case Texture::Format::R11G11B10F: return {GL_R11F_G11F_B10F, GL_RGB, GL_HALF_FLOAT, 4};
    case Texture::Format::DEPTH16: return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2};
    case Texture::Format::DEPTH24: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4};
    case Texture::Format::DEPTH32F: return {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4};
  }
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
}

namespace {
bool is_depth(Texture::Format f) {
  return f == Texture::Format::DEPTH16 || f == Texture::Format::DEPTH24 || f == Texture::Format::DEPTH32F;
}
}  // namespace

void Texture::allocate(const std::uint8_t* rgba) {
  if (!_id) {
    glGenTextures(1, &_id);
    _epoch = gl_epoch();
  }
  glBindTexture(GL_TEXTURE_2D, _id);
  const Storage f = storage(_format);
  // Rows arrive tightly packed. With GL's default alignment of 4, an R8 row 3 texels wide would be
  // read as 4 bytes and each following row would start too late.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internal), _size.x, _size.y, 0, f.format, f.type, rgba);
  std::int64_t bytes = std::int64_t(_size.x) * _size.y * f.bytes;
  if (_mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // The smaller levels add about a third (1/4 + 1/16 + ...): 256x256 RGBA8 counts 262144 bytes,
    // 349525 with mipmaps.
    bytes = bytes * 4 / 3;
  }
  // Only the difference is reported, so a refill at the same size adds 0 and the destructor can
  // take back exactly _bytes.
  GpuMemory::add_texture(bytes - _bytes);
  _bytes = bytes;
  apply_sampling();
}

void Texture::apply_sampling() {
  glBindTexture(GL_TEXTURE_2D, _id);
  GLint mag = _filter ? GL_LINEAR : GL_NEAREST;
  // A mipmap filter is chosen only when the levels exist; without them GL treats the texture as
  // incomplete. Magnification has no mipmap modes.
  GLint min = _mipmaps ? (_filter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  GLint wrap = _repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

std::shared_ptr<Texture> Texture::from_pixels(int width, int height, const std::uint8_t* rgba, const Options& o) {
  std::shared_ptr<Texture> t(new Texture());
  t->_size = {std::max(width, 1), std::max(height, 1)};
  t->_format = o.srgb ? Format::SRGB8_ALPHA8 : Format::RGBA8;
  t->_mipmaps = o.mipmaps;
  t->_filter = o.filter;
  t->_repeat = o.repeat;
  // A zero or negative side becomes 1, but the caller's buffer may then hold no texel at all, so
  // the storage is made without reading it.
  t->allocate(width > 0 && height > 0 ? rgba : nullptr);
  return t;
}

std::shared_ptr<Texture> Texture::from_channel(int width, int height, const std::uint8_t* values, const Options& o) {
  std::shared_ptr<Texture> t(new Texture());
  t->_size = {std::max(width, 1), std::max(height, 1)};
  t->_format = Format::R8;
  t->_mipmaps = o.mipmaps;
  t->_filter = o.filter;
  t->_repeat = o.repeat;
  t->allocate(width > 0 && height > 0 ? values : nullptr);
  return t;
}

std::shared_ptr<Texture> Texture::from_image(const Image& image, const Options& o) {
  const auto fits = [&](const Image& img) { return o.max_size <= 0 || std::max(img.width(), img.height()) <= o.max_size; };
  if (fits(image)) return from_pixels(image.width(), image.height(), image.data(), o);
  // With max_size 1024, an image 4096 wide is halved here to 2048 and once more in the loop to
  // 1024.
  Image smaller = image.halved();
  while (!fits(smaller)) smaller = smaller.halved();
  return from_pixels(smaller.width(), smaller.height(), smaller.data(), o);
}

std::shared_ptr<Texture> Texture::load(const std::string& path, const Options& o, std::string* error) {
  auto img = Image::load(path, error);
  if (!img) return nullptr;
  return from_image(*img, o);
}

std::shared_ptr<Texture> Texture::target(int width, int height, Format format, bool filter, bool compare) {
  std::shared_ptr<Texture> t(new Texture());
  t->_size = {std::max(width, 1), std::max(height, 1)};
  t->_format = format;
  t->_filter = filter;
  t->allocate(nullptr);
  // These calls rely on allocate having left the texture bound. With comparison on, a lookup
  // passes where the reference depth is at most the stored one.
  if (is_depth(format)) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, compare ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }
  return t;
}

const std::shared_ptr<Texture>& Texture::white() {
  static std::shared_ptr<Texture> t;
  // The static can outlive the epoch its name was made in; a changed epoch replaces it, so callers
  // should ask again instead of keeping the id.
  if (!t || t->_epoch != gl_epoch()) {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    Options o;
    o.mipmaps = false;
    // Made on first need, often between binds of other units: the active unit keeps its texture.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    t = from_pixels(1, 1, px, o);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  }
  return t;
}

Texture::~Texture() {
  GpuMemory::add_texture(-_bytes);
  // The memory count is given back in either case, while the name is deleted only if its epoch
  // still owns it.
  if (_id && gl_owns(_epoch)) glDeleteTextures(1, &_id);
}

void Texture::update(const Image& image) {
  _size = {std::max(image.width(), 1), std::max(image.height(), 1)};
  allocate(image.empty() ? nullptr : image.data());
}

void Texture::update_channel(int width, int height, const std::uint8_t* values) {
  _size = {std::max(width, 1), std::max(height, 1)};
  // The format does not change here, so `values` is read as texels of whatever _format the texture
  // was made with.
  allocate(width > 0 && height > 0 ? values : nullptr);
}

void Texture::set_filter(bool linear) {
  _filter = linear;
  apply_sampling();
}

void Texture::set_repeat(bool repeat) {
  _repeat = repeat;
  apply_sampling();
}

void Texture::bind(int unit) const {
  // The unit stays active afterwards, so later binds and parameter calls act on it.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, _id);
}

}  // namespace bx
