#line 1 104
uniform int u_unshaded;
uniform int u_two_sided;

void main() {
  v_world_pos = f_world_pos;
  v_normal = normalize(f_normal);
  v_uv = f_uv;
  v_color = f_color;
  v_local_pos = f_local_pos;
  if (u_two_sided != 0 && !gl_FrontFacing) v_normal = -v_normal;
  Surface s;
  s.albedo = v_color.rgb;
  s.alpha = v_color.a;
  s.roughness = 0.5;
  s.metallic = 0.0;
  s.normal = v_normal;
  s.emission = vec3(0.0);
  s.clearcoat = 0.0;
  s.clearcoat_roughness = 0.1;
  s.ao = 1.0;
  surface(s);
  vec3 color = u_unshaded != 0 ? s.albedo + s.emission : bx_light(s, v_world_pos);
  o_color = vec4(bx_fog(color, v_world_pos), clamp(s.alpha, 0.0, 1.0));
}
