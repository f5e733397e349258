#line 1 102
// The same position from every program, so a depth pre-pass and the colour pass meet exactly.
invariant gl_Position;
void main() {
  vec3 p = a_position;
  vec3 n = a_normal;
  vec2 uv = a_uv;
#ifdef HAS_VERTEX
  vertex(p, n, uv);
#endif
  vec4 world = u_model * (a_instance * vec4(p, 1.0));
  f_world_pos = world.xyz;
  f_normal = normalize(u_normal_matrix * (mat3(a_instance) * n));
  f_uv = uv;
  f_color = a_color * a_instance_color;
  f_local_pos = p;
  gl_Position = u_view_proj * world;
}
