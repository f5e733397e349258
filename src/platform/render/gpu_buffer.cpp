/*
 * Owns one GL buffer and reuses its storage between uploads where it can. The context id is taken
 * at construction, so a buffer made without a current context is never deleted through GL.
 */
#include "platform/render/gpu_buffer.h"

#include "platform/render/gl.h"
#include "platform/render/gpu_memory.h"

namespace bx {
namespace {
GLenum target(GpuBuffer::Kind k) { return k == GpuBuffer::Kind::VERTEX ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER; }
GLenum usage(GpuBuffer::Usage u) {
  switch (u) {
    case GpuBuffer::Usage::STATIC: return GL_STATIC_DRAW;
    case GpuBuffer::Usage::DYNAMIC: return GL_DYNAMIC_DRAW;
    default: return GL_STREAM_DRAW;
  }
}
}  // namespace

GpuBuffer::GpuBuffer(Kind kind, Usage u) : _kind(kind), _usage(u), _epoch(gl_epoch()) { glGenBuffers(1, &_id); }

GpuBuffer::~GpuBuffer() {
  GpuMemory::add(-static_cast<std::int64_t>(_capacity));
  if (_id && gl_owns(_epoch)) glDeleteBuffers(1, &_id);
}

void GpuBuffer::upload(const void* data, std::size_t bytes) {
  // Index buffers bind to the current vertex array; keep the caller's one untouched.
  if (_kind == Kind::INDEX) glBindVertexArray(0);
  glBindBuffer(target(_kind), _id);
  // Static buffers are reallocated on every upload and may shrink; the others keep their largest
  // size. With 100 bytes allocated, a dynamic upload of 60 reuses them and one of 120 reallocates,
  // adding 20 to the memory count.
  if (bytes > _capacity || _usage == Usage::STATIC) {
    GpuMemory::add(static_cast<std::int64_t>(bytes) - static_cast<std::int64_t>(_capacity));
    glBufferData(target(_kind), static_cast<GLsizeiptr>(bytes), data, usage(_usage));
    _capacity = bytes;
  } else if (bytes > 0) {
    glBufferSubData(target(_kind), 0, static_cast<GLsizeiptr>(bytes), data);
  }
  _size = bytes;
}

void GpuBuffer::bind() const { glBindBuffer(target(_kind), _id); }

}  // namespace bx
