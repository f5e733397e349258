/*
 * Packs instance transforms and colours into one GPU buffer and lists them as a single draw item.
 * The instance setters only change CPU arrays and mark them dirty. gather() then runs sync(),
 * which refills the buffer and the bounds once, however many instances changed, and makes the
 * vertex array that joins the buffer to the mesh. The material is looked up at each gather, so
 * changing it needs no refill.
 */
#include "platform/render/multi_mesh_node.h"

#include <algorithm>

#include "platform/render/gl.h"

namespace bx {

MultiMeshNode::MultiMeshNode(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)), _material(std::move(material)) {}

MultiMeshNode::~MultiMeshNode() {
  if (_vao && gl_owns(_vao_epoch)) glDeleteVertexArrays(1, &_vao);
}

void MultiMeshNode::set_mesh(std::shared_ptr<Mesh> m) {
  _mesh = std::move(m);
  // The bounds kept by sync() are built from the mesh's own, so they must be measured again.
  _dirty = true;
}

Material* MultiMeshNode::material() const {
  if (_material) return _material.get();
  return _mesh ? _mesh->material().get() : nullptr;
}

// Instances below the new count keep their values, and a negative count becomes 0. Both arrays are
// resized together because sync() reads them with one index.
void MultiMeshNode::set_instance_count(int n) {
  n = std::max(n, 0);
  _transforms.resize(static_cast<size_t>(n), mat4(1.0f));
  _colors.resize(static_cast<size_t>(n), Color(1, 1, 1, 1));
  _dirty = true;
}

void MultiMeshNode::set_instance_transform(int i, const mat4& m) {
  if (i < 0 || i >= instance_count()) return;
  _transforms[static_cast<size_t>(i)] = m;
  _dirty = true;
}

mat4 MultiMeshNode::instance_transform(int i) const {
  return i >= 0 && i < instance_count() ? _transforms[static_cast<size_t>(i)] : mat4(1.0f);
}

void MultiMeshNode::set_instance_color(int i, Color c) {
  if (i < 0 || i >= instance_count()) return;
  _colors[static_cast<size_t>(i)] = c;
  _dirty = true;
}

Color MultiMeshNode::instance_color(int i) const {
  return i >= 0 && i < instance_count() ? _colors[static_cast<size_t>(i)] : Color();
}

// Needs a non-null _mesh, which gather() checks before calling.
void MultiMeshNode::sync() {
  // Comes before the vertex array, which binds this buffer when it is built.
  if (!_buffer) _buffer = std::make_unique<GpuBuffer>(GpuBuffer::Kind::VERTEX, GpuBuffer::Usage::DYNAMIC);
  if (_dirty) {
    // gather() copies this number into the draw item, where it tells new instance content from old
    // while the node and mesh stay the same.
    ++_revision;
    std::vector<float> data(_transforms.size() * 20);
    vec3 lo(0), hi(0);
    const Aabb mb = _mesh->bounds();
    float mr = mb.radius();
    for (size_t i = 0; i < _transforms.size(); ++i) {
      const float* m = glm::value_ptr(_transforms[i]);
      // glm stores matrices by column, so floats 0 to 15 are the four columns the instanced vertex
      // array reads; the colour follows at 16.
      std::copy(m, m + 16, &data[i * 20]);
      Color c = _colors[i].to_linear();
      data[i * 20 + 16] = c.r;
      data[i * 20 + 17] = c.g;
      data[i * 20 + 18] = c.b;
      data[i * 20 + 19] = c.a;
      vec3 p = vec3(_transforms[i] * vec4(mb.center(), 1.0f));
      float s = std::max({glm::length(vec3(_transforms[i][0])), glm::length(vec3(_transforms[i][1])),
                          glm::length(vec3(_transforms[i][2]))});
      // Each instance counts as a sphere, so its rotation does not matter: centre x 10, mesh
      // radius 1 and scale 2 cover 8 to 12.
      vec3 r(mr * s);
      if (i == 0) lo = p - r, hi = p + r;
      lo = glm::min(lo, p - r);
      hi = glm::max(hi, p + r);
    }
    _local_bounds = {lo, hi};
    _buffer->upload(data.data(), data.size() * sizeof(float));
    _dirty = false;
  }
  if (!_vao || _vao_mesh != _mesh.get()) {
    if (_vao && gl_owns(_vao_epoch)) glDeleteVertexArrays(1, &_vao);
    _vao = _mesh->make_instanced_vao(*_buffer);
    _vao_mesh = _mesh.get();
  }
}

void MultiMeshNode::gather(DrawList& list, const mat4& world, const GatherContext&) {
  if (!_mesh || _mesh->index_count() == 0 || _transforms.empty()) return;
  // With 10 instances, -1 and 20 both draw 10, while 4 draws the first 4, though the upload and
  // the bounds still cover all 10.
  int n = _visible_count < 0 ? instance_count() : std::min(_visible_count, instance_count());
  if (n <= 0) return;
  sync();
  DrawItem it;
  it.mesh = _mesh.get();
  it.vao = _vao;
  it.instances = n;
  it.material = material();
  it.model = world;
  it.cast_shadow = _cast_shadow;
  it.center = vec3(world * vec4(_local_bounds.center(), 1.0f));
  float s = std::max({glm::length(vec3(world[0])), glm::length(vec3(world[1])), glm::length(vec3(world[2]))});
  it.radius = _local_bounds.radius() * s;
  it.node = this;
  it.revision = _revision;
  list.items.push_back(it);
  ++list.objects;
}

}  // namespace bx
