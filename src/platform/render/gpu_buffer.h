#pragma once
#include <cstddef>
#include <cstdint>

namespace bx {

// A GL buffer object holding vertices or indices. Grows on upload; counted in GpuMemory.
class GpuBuffer {
 public:
  enum class Kind { VERTEX, INDEX };
  enum class Usage { STATIC, DYNAMIC, STREAM };

  explicit GpuBuffer(Kind kind, Usage usage = Usage::STATIC);
  ~GpuBuffer();
  GpuBuffer(const GpuBuffer&) = delete;
  GpuBuffer& operator=(const GpuBuffer&) = delete;

  // Replaces the whole contents.
  void upload(const void* data, std::size_t bytes);
  void bind() const;
  unsigned id() const { return _id; }
  std::size_t size() const { return _size; }

 private:
  Kind _kind;
  Usage _usage;
  unsigned _id = 0;
  std::uint32_t _epoch = 0;
  std::size_t _size = 0;      // bytes in use
  std::size_t _capacity = 0;  // bytes allocated
};

}  // namespace bx
