#line 1 105
void main() {
  v_world_pos = f_world_pos;
  v_normal = normalize(f_normal);
  v_uv = f_uv;
  v_color = f_color;
  v_local_pos = f_local_pos;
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
  o_color = vec4(1.0);
}
