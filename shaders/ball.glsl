// Pool balls: the face texture (number disc, stripe, dot) under a clear coat, an optional
// detail motif laid over the body, and the surroundings' colours in the reflections that
// the room's sky does not know of (the lamp above the table, the cloth and rails below).
//
// The face texture's alpha marks the body (1) against the number disc (0.5), so a motif
// never covers the number. The detail texture's channels: r where the ink goes, g the mix
// from tint_a to tint_b, b the motif's own shading (0 dark .. 1 light), a where it glows.
uniform sampler2D base;
uniform float roughness;  // = 0.09
uniform float metallic;  // = 0.0
uniform float coat;  // = 1.0
uniform int use_detail;  // = 0
uniform sampler2D detail;
uniform float amount;  // = 1.0
uniform float shade;  // = 0.0
uniform float rough_detail;  // = 0.0
uniform vec3 ink;  // color = #ffffff
uniform float ink_amount;  // = 0.0
uniform float deep;  // = 0.0
uniform float tint;  // = 0.0
uniform vec3 tint_a;  // color = #ffffff
uniform vec3 tint_b;  // color = #ffffff
uniform float glow;  // = 0.0
uniform vec3 lamp;  // color = #fff1dc
uniform vec3 room;  // color = #2a2f3a
uniform vec3 ground;  // color = #1f6a3c
uniform vec3 rail;  // color = #3a2416
uniform float on_table;  // = 1.0

void surface(inout Surface s) {
  vec4 face = texture(base, v_uv);
  vec3 col = srgb_to_linear(face.rgb);
  float rough = roughness;
  vec3 glow_light = vec3(0.0);
#if defined(DETAIL) || defined(SHARED)
#ifdef SHARED
  if (use_detail != 0) {
#endif
    vec4 d = texture(detail, v_uv);
    float body = clamp(face.a * 2.0 - 1.0, 0.0, 1.0) * amount;
    vec3 c = col;
    c *= mix(1.0, mix(0.25, 1.0, d.b), shade);
    c = mix(c, c * 0.12, deep);
    c = mix(c, mix(tint_a, tint_b, d.g) * (0.15 + 0.85 * d.b * d.b), tint);
    c = mix(c, ink, clamp(d.r * ink_amount, 0.0, 1.0));
    col = mix(col, c, body);
    rough = clamp(rough + (0.5 - d.b) * rough_detail * body, 0.02, 1.0);
    glow_light = ink * d.a * glow * body * 1.6;
#ifdef SHARED
  }
#endif
#endif
  s.albedo = col;
  s.roughness = rough;
  s.metallic = metallic;
  s.clearcoat = coat;
  s.clearcoat_roughness = 0.04;
  s.emission = glow_light;
#ifndef LOW
  // What the coat mirrors nearby: the lamp straight above, the cloth below, a band of rail.
  vec3 n = normalize(s.normal);
  vec3 v = normalize(u_camera_pos - v_world_pos);
  vec3 r = reflect(-v, n);
  float fres = pow(1.0 - max(dot(n, v), 0.0), 4.0);
  vec3 below = mix(room * 0.35, mix(ground, rail, smoothstep(-0.35, -0.05, r.y)), on_table);
  vec3 seen = r.y < 0.0 ? below : mix(room, lamp, pow(max(r.y, 0.0), 10.0));
  float k = (0.04 + 0.5 * fres) * coat * (1.0 - rough);
  s.emission += seen * k * (r.y < 0.0 ? 0.5 : 0.25);
#endif
}
