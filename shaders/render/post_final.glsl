// The finished picture: far depth-of-field, exposure, glow, tone mapping, sRGB encoding.
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_scene;
uniform sampler2D u_depth;
uniform sampler2D u_blurred;
uniform sampler2D u_glow;
uniform int u_dof_on;
uniform vec4 u_dof;       // near plane, far plane, blur start distance, transition
uniform int u_glow_on;
uniform float u_glow_intensity;
uniform int u_glow_screen;
uniform float u_exposure;
uniform int u_tonemap;    // 0 linear (clamped), 1 AgX

vec3 agx(vec3 c) {
  // The AgX base curve: inset into a wider gamut, log2 encode, sigmoid, inset back out.
  const mat3 inset = mat3(0.842479062253094, 0.0423282422610123, 0.0423756549057051,
                          0.0784335999999992, 0.878468636469772, 0.0784336,
                          0.0792237451477643, 0.0791661274605434, 0.879142973793104);
  const mat3 outset = mat3(1.19687900512017, -0.0528968517574562, -0.0529716355144438,
                           -0.0980208811401368, 1.15190312990417, -0.0980434501171241,
                           -0.0990297440797205, -0.0989611768448433, 1.15107367264116);
  const float min_ev = -12.47393;
  const float max_ev = 4.026069;
  c = inset * max(c, vec3(1e-10));
  c = clamp((log2(c) - min_ev) / (max_ev - min_ev), 0.0, 1.0);
  vec3 x2 = c * c;
  vec3 x4 = x2 * x2;
  c = 15.5 * x4 * x2 - 40.14 * x4 * c + 31.96 * x4 - 6.868 * x2 * c + 0.4298 * x2 + 0.1191 * c - 0.00232;
  c = outset * c;
  // The curve's output is display-encoded; return linear so the sRGB step below is shared.
  return pow(clamp(c, 0.0, 1.0), vec3(2.2));
}

vec3 tone(vec3 c) { return u_tonemap == 1 ? agx(c) : clamp(c, 0.0, 1.0); }

vec3 to_srgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 lo = c * 12.92;
  vec3 hi = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
  return mix(hi, lo, vec3(lessThanEqual(c, vec3(0.0031308))));
}

void main() {
  vec4 scene = texture(u_scene, v_uv);
  vec3 c = scene.rgb;
  if (u_dof_on != 0) {
    float d = texture(u_depth, v_uv).r * 2.0 - 1.0;
    float n = u_dof.x, f = u_dof.y;
    float dist = 2.0 * n * f / max(f + n - d * (f - n), 1e-6);
    float k = clamp((dist - u_dof.z) / max(u_dof.w, 1e-4), 0.0, 1.0);
    vec4 b = texture(u_blurred, v_uv);
    c = mix(c, b.a > 1e-4 ? b.rgb / b.a : c, k);
  }
  c *= u_exposure;
  vec3 g = u_glow_on != 0 ? texture(u_glow, v_uv).rgb * u_glow_intensity : vec3(0.0);
  if (u_glow_screen == 0) c += g;
  c = tone(c);
  if (u_glow_screen != 0) c = vec3(1.0) - (vec3(1.0) - c) * (vec3(1.0) - clamp(g, 0.0, 1.0));
  o_color = vec4(to_srgb(c), scene.a);
}
