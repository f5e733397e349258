// A glow drawn over a ball: a rim of the tint, shifting through the rainbow with the view
// angle as `iridescent` rises. Meant for an additive, unshaded pass.
uniform vec3 tint;  // color = #ffffff
uniform float iridescent;  // = 0.0
uniform float strength;  // = 1.0

void surface(inout Surface s) {
  vec3 n = normalize(s.normal);
  vec3 v = normalize(u_camera_pos - v_world_pos);
  float nv = max(dot(n, v), 0.0);
  float rim = pow(1.0 - nv, 3.0);
  vec3 rainbow = 0.5 + 0.5 * cos(6.2831 * (nv * 1.4 + vec3(0.0, 0.33, 0.67)));
  vec3 c = mix(tint, tint * rainbow * 1.6, iridescent);
  s.albedo = vec3(0.0);
  s.emission = c * (rim * 0.55 + 0.03) * strength;
  s.alpha = 1.0;
}
