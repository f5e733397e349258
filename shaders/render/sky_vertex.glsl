#line 1 106
// A triangle over the whole screen at the far plane; the fragment stage rebuilds the direction.
uniform mat4 u_inv_view_proj;
out vec3 f_world_pos;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 w = u_inv_view_proj * vec4(p, 1.0, 1.0);
  f_world_pos = w.xyz / w.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
