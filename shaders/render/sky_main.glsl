#line 1 108
uniform float u_sky_fog;  // how much fog covers the sky, 0..1

void main() {
  vec3 dir = normalize(f_world_pos - u_camera_pos);
  v_world_pos = u_camera_pos + dir;
  v_normal = dir;
  v_local_pos = dir;
  v_uv = vec2(fract(atan(dir.z, dir.x) / 6.28318531 + 1.0), asin(clamp(dir.y, -1.0, 1.0)) / 3.14159265 + 0.5);
  v_color = vec4(1.0);
  Surface s;
  s.albedo = vec3(1.0);
  s.alpha = 1.0;
  s.roughness = 0.5;
  s.metallic = 0.0;
  s.normal = dir;
  s.emission = vec3(0.0);
  s.clearcoat = 0.0;
  s.clearcoat_roughness = 0.1;
  s.ao = 1.0;
  surface(s);
  vec3 color = s.albedo + s.emission;
  color = mix(color, bx_fog_color(), u_sky_fog * bx_fog_on());
  o_color = vec4(color, 1.0);
}
