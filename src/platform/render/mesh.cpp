/*
 * Turns CPU triangle data into interleaved GPU buffers and the vertex arrays that describe them.
 * The constructor makes the vertex array and then runs update(), which also serves later rebuilds:
 * it hashes the data, packs the vertices, measures the bounds, filters the indices, uploads both
 * buffers and records the layout. setup_attributes() holds that layout for the mesh's own vertex
 * array and for instanced ones alike, writing into whichever is bound.
 */
#include "platform/render/mesh.h"

#include <cstring>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/shader_program.h"

namespace bx {
namespace {
constexpr int STRIDE = 12;  // position 3, normal 3, uv 2, colour 4

// FNV-1a order: XOR first, then multiply. The running hash goes in and out through h, so chained
// calls hash several arrays as one byte stream.
void fnv(std::uint64_t& h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}
}  // namespace

std::uint64_t Mesh::hash(const MeshData& d) {
  std::uint64_t h = 1469598103934665603ull;
  fnv(h, d.positions.data(), d.positions.size() * sizeof(vec3));
  fnv(h, d.normals.data(), d.normals.size() * sizeof(vec3));
  fnv(h, d.uvs.data(), d.uvs.size() * sizeof(vec2));
  fnv(h, d.colors.data(), d.colors.size() * sizeof(vec4));
  fnv(h, d.indices.data(), d.indices.size() * sizeof(std::uint32_t));
  return h;
}

Mesh::Mesh(const MeshData& data, bool dynamic)
    : _vertices(GpuBuffer::Kind::VERTEX, dynamic ? GpuBuffer::Usage::DYNAMIC : GpuBuffer::Usage::STATIC),
      _indices(GpuBuffer::Kind::INDEX, dynamic ? GpuBuffer::Usage::DYNAMIC : GpuBuffer::Usage::STATIC) {
  glGenVertexArrays(1, &_vao);
  // Kept so that the destructor deletes the vertex array only while gl_owns() accepts this epoch.
  _epoch = gl_epoch();
  update(data);
}

Mesh::~Mesh() {
  if (_vao && gl_owns(_epoch)) glDeleteVertexArrays(1, &_vao);
}

void Mesh::update(const MeshData& d) {
  _vertex_count = d.vertex_count();
  _has_colors = !d.colors.empty();
  // Hashes the data as given, before defaults are filled in and bad triangles dropped.
  _hash = hash(d);
  std::vector<float> v(static_cast<size_t>(_vertex_count) * STRIDE);
  vec3 lo(0), hi(0);
  for (std::uint32_t i = 0; i < _vertex_count; ++i) {
    float* o = &v[static_cast<size_t>(i) * STRIDE];
    vec3 p = d.positions[i];
    vec3 n = i < d.normals.size() ? d.normals[i] : vec3(0, 1, 0);
    vec2 uv = i < d.uvs.size() ? d.uvs[i] : vec2(0);
    vec4 c = i < d.colors.size() ? d.colors[i] : vec4(1);
    // The copies add up to STRIDE: 12 + 12 + 8 + 16 = 48 bytes, or 12 floats.
    std::memcpy(o, &p, 12);
    std::memcpy(o + 3, &n, 12);
    std::memcpy(o + 6, &uv, 8);
    std::memcpy(o + 8, &c, 16);
    // The first vertex seeds the box. Starting from the origin instead, a mesh spanning x 5 to 7
    // would measure 0 to 7.
    if (i == 0) lo = hi = p;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  _bounds = {lo, hi};
  // Indices beyond the vertices would read out of bounds on the GPU; such triangles are dropped.
  std::vector<std::uint32_t> idx;
  idx.reserve(d.indices.size());
  // An incomplete last triangle is ignored: with 7 indices, t takes 0 and 3, and the seventh is
  // not used.
  for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
    if (d.indices[t] < _vertex_count && d.indices[t + 1] < _vertex_count && d.indices[t + 2] < _vertex_count) {
      idx.insert(idx.end(), {d.indices[t], d.indices[t + 1], d.indices[t + 2]});
    }
  }
  _index_count = static_cast<std::uint32_t>(idx.size());
  _vertices.upload(v.data(), v.size() * sizeof(float));
  _indices.upload(idx.data(), idx.size() * sizeof(std::uint32_t));
  glBindVertexArray(_vao);
  setup_attributes();
  glBindVertexArray(0);
}

// The target vertex array must be bound first, since OpenGL stores the attribute pointers and the
// index buffer binding in it. Each pointer also captures the vertex buffer bound at that moment,
// so _vertices.bind() comes before them.
void Mesh::setup_attributes() const {
  _vertices.bind();
  const GLsizei stride = STRIDE * sizeof(float);
  glEnableVertexAttribArray(ShaderProgram::POSITION);
  glVertexAttribPointer(ShaderProgram::POSITION, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(ShaderProgram::NORMAL);
  glVertexAttribPointer(ShaderProgram::NORMAL, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(ShaderProgram::UV);
  glVertexAttribPointer(ShaderProgram::UV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
  glEnableVertexAttribArray(ShaderProgram::COLOR);
  glVertexAttribPointer(ShaderProgram::COLOR, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
  _indices.bind();
}

void Mesh::bind() const { glBindVertexArray(_vao); }

// The caller owns the returned vertex array and has to delete it.
unsigned Mesh::make_instanced_vao(const GpuBuffer& instances) const {
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  setup_attributes();
  instances.bind();
  // One instance is 80 bytes: matrix columns at 0, 16, 32 and 48, then the colour at 64.
  const GLsizei stride = 20 * sizeof(float);
  for (unsigned c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(ShaderProgram::INSTANCE0 + c);
    glVertexAttribPointer(ShaderProgram::INSTANCE0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(c * 16)));
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(ShaderProgram::INSTANCE0 + c, 1);
  }
  glEnableVertexAttribArray(ShaderProgram::INSTANCE_COLOR);
  glVertexAttribPointer(ShaderProgram::INSTANCE_COLOR, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(64));
  glVertexAttribDivisor(ShaderProgram::INSTANCE_COLOR, 1);
  glBindVertexArray(0);
  return vao;
}

}  // namespace bx
