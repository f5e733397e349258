// The lighting core: directional, spot and omni lights with a GGX specular lobe, Lambert diffuse,
// a clear-coat lobe, atlas shadows with PCF, ambient light and reflections from the sky, fog.
#ifdef GL_ES
precision highp sampler2DShadow;
#endif

#define BX_MAX_LIGHTS 8
#define BX_MAX_SHADOWS 8
const float BX_PI = 3.14159265;

uniform int u_light_count;
uniform int u_shadowed_count;                  // the first lights, those with a shadow slot
uniform vec4 u_light_position[BX_MAX_LIGHTS];   // xyz world, w type: 0 directional, 1 omni, 2 spot
uniform vec4 u_light_direction[BX_MAX_LIGHTS];  // xyz the way the light travels, w range
uniform vec4 u_light_color[BX_MAX_LIGHTS];      // linear colour times energy, w specular
uniform vec4 u_light_params[BX_MAX_LIGHTS];     // x cos of the cone, y cone attenuation, z attenuation, w shadow slot or -1
uniform mat4 u_shadow_matrix[BX_MAX_SHADOWS];   // world to atlas (uv, depth)
uniform vec4 u_shadow_rect[BX_MAX_SHADOWS];     // the slot's atlas rectangle, uv min and max
uniform vec4 u_shadow_params[BX_MAX_SHADOWS];   // x depth bias, y normal bias (world), z blur radius (texels), w texel size
uniform sampler2DShadow u_shadow_atlas;
uniform int u_shadow_taps;                      // 9: 3x3 filter, 4: 2x2

// The filter's taps in steps: the 3x3 grid, then the 2x2 one (a 2x2 that covers about the
// same width as the 3x3).
const vec2 BX_SHADOW_TAPS[13] = vec2[13](vec2(-1, -1), vec2(0, -1), vec2(1, -1), vec2(-1, 0), vec2(0, 0),
                                         vec2(1, 0), vec2(-1, 1), vec2(0, 1), vec2(1, 1), vec2(-0.75, -0.75),
                                         vec2(0.75, -0.75), vec2(-0.75, 0.75), vec2(0.75, 0.75));

uniform vec3 u_ambient;         // linear colour times energy, used without a sky
uniform float u_ambient_energy;
uniform int u_sky_on;
uniform samplerCube u_sky_cube;
uniform float u_sky_lod;        // the cube's last mip level
uniform vec3 u_sky_sh[9];       // the sky's diffuse light as spherical harmonics

vec3 bx_sky_irradiance(vec3 n) {
  vec3 c = u_sky_sh[0] * 0.282095;
  c += u_sky_sh[1] * (0.488603 * n.y) + u_sky_sh[2] * (0.488603 * n.z) + u_sky_sh[3] * (0.488603 * n.x);
  c += u_sky_sh[4] * (1.092548 * n.x * n.y) + u_sky_sh[5] * (1.092548 * n.y * n.z);
  c += u_sky_sh[6] * (0.315392 * (3.0 * n.z * n.z - 1.0)) + u_sky_sh[7] * (1.092548 * n.x * n.z);
  c += u_sky_sh[8] * (0.546274 * (n.x * n.x - n.y * n.y));
  return max(c, vec3(0.0));
}

uniform vec4 u_fog;             // linear colour, density
uniform int u_fog_on;

float bx_fog_on() { return u_fog_on != 0 ? 1.0 : 0.0; }
vec3 bx_fog_color() { return u_fog.rgb; }

vec3 bx_fog(vec3 color, vec3 world_pos) {
  if (u_fog_on == 0) return color;
  float d = length(world_pos - u_camera_pos);
  float f = 1.0 - exp(-u_fog.a * d);
  return mix(color, u_fog.rgb, clamp(f, 0.0, 1.0));
}

float bx_ggx(float n_h, float a) {
  float a2 = a * a;
  float d = n_h * n_h * (a2 - 1.0) + 1.0;
  return a2 / (BX_PI * d * d + 1e-7);
}

float bx_visibility(float n_v, float n_l, float a) {
  // Height-correlated Smith, approximated.
  float v = n_l * (n_v * (1.0 - a) + a);
  float l = n_v * (n_l * (1.0 - a) + a);
  return 0.5 / max(v + l, 1e-5);
}

vec3 bx_fresnel(float c, vec3 f0) {
  float f = pow(clamp(1.0 - c, 0.0, 1.0), 5.0);  // a dot of unit vectors can pass 1 by rounding
  return f0 + (1.0 - f0) * f;
}

float bx_shadow(int slot, vec3 world_pos, vec3 normal, vec3 to_light) {
  vec4 sp = u_shadow_params[slot];
  float slope = 1.0 - clamp(dot(normal, to_light), 0.0, 1.0);
  vec4 p = u_shadow_matrix[slot] * vec4(world_pos + normal * sp.y * (0.5 + slope), 1.0);
  p.xyz /= p.w;
  vec4 r = u_shadow_rect[slot];
  if (p.z >= 1.0) return 1.0;
  float z = p.z - sp.x;
  float step_uv = sp.w * max(sp.z, 0.5);
  vec2 lo = r.xy + vec2(sp.w);
  vec2 hi = r.zw - vec2(sp.w);
  if (p.x < r.x || p.y < r.y || p.x > r.z || p.y > r.w) return 1.0;
  // A loop over a uniform range costs only the taps it takes.
  int first = u_shadow_taps == 4 ? 9 : 0;
  int last = u_shadow_taps == 4 ? 13 : 9;
  float sum = 0.0;
  for (int i = first; i < last; ++i) {
    vec2 uv = clamp(p.xy + BX_SHADOW_TAPS[i] * step_uv, lo, hi);
    sum += texture(u_shadow_atlas, vec3(uv, z));
  }
  return sum / float(last - first);
}

vec2 bx_env_brdf(float roughness, float n_v) {
  const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
  const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
  vec4 r = roughness * c0 + c1;
  float a004 = min(r.x * r.x, exp2(-9.28 * n_v)) * r.x + r.y;
  return vec2(-1.04, 1.04) * a004 + r.zw;
}

// What one light adds. `shadowed` is a constant at each call: the rasteriser may run both sides
// of a branch on every pixel, so the shadow lookups exist only in the loop over shadowed lights.
vec3 bx_light_one(int i, bool shadowed, Surface s, vec3 world_pos, vec3 n, vec3 v, float n_v, float a, float ca,
                  vec3 f0, vec3 diffuse_color) {
  vec4 lp = u_light_position[i];
  vec4 ld = u_light_direction[i];
  vec4 lc = u_light_color[i];
  vec4 pr = u_light_params[i];
  vec3 l;
  float atten = 1.0;
  if (lp.w < 0.5) {
    l = -normalize(ld.xyz);
  } else {
    vec3 d = lp.xyz - world_pos;
    float dist = length(d);
    l = d / max(dist, 1e-5);
    float range = max(ld.w, 1e-4);
    atten = pow(clamp(1.0 - dist / range, 0.0, 1.0), max(pr.z, 1e-3)) / (1.0 + 0.02 * dist * dist / (range * range));
    if (lp.w > 1.5) {
      float c = dot(-l, normalize(ld.xyz));
      float t = clamp((c - pr.x) / max(1.0 - pr.x, 1e-4), 0.0, 1.0);
      atten *= pow(t, max(pr.y, 1e-3));
    }
  }
  float n_l = dot(n, l);
  if (n_l <= 0.0 || atten <= 0.0) return vec3(0.0);
  if (shadowed) {
    int slot = int(pr.w);
    if (lp.w > 0.5 && lp.w < 1.5) {
      // Omni: the face that looks the way the point lies (+x, -x, +y, -y, +z, -z).
      vec3 a = abs(l);
      if (a.x >= a.y && a.x >= a.z) slot += l.x < 0.0 ? 0 : 1;
      else if (a.y >= a.z) slot += l.y < 0.0 ? 2 : 3;
      else slot += l.z < 0.0 ? 4 : 5;
    }
    atten *= bx_shadow(slot, world_pos, n, l);
  }
  vec3 h = normalize(l + v);
  float n_h = max(dot(n, h), 0.0);
  float v_h = max(dot(v, h), 0.0);
  vec3 f = bx_fresnel(v_h, f0);
  vec3 spec = bx_ggx(n_h, a) * bx_visibility(n_v, n_l, a) * f * lc.w;
  vec3 kd = (1.0 - f) * diffuse_color / BX_PI;
  vec3 lobe = (kd + spec);
  if (s.clearcoat > 0.0) {
    float fc = bx_fresnel(v_h, vec3(0.04)).x * s.clearcoat;
    float coat = bx_ggx(n_h, ca) * bx_visibility(n_v, n_l, ca) * fc * lc.w;
    lobe = lobe * (1.0 - fc) + vec3(coat);
  }
  return lobe * lc.rgb * (n_l * atten);
}

vec3 bx_light(Surface s, vec3 world_pos) {
  vec3 n = normalize(s.normal);
  vec3 v = normalize(u_camera_pos - world_pos);
  float n_v = max(dot(n, v), 1e-4);
  float rough = clamp(s.roughness, 0.03, 1.0);
  float a = rough * rough;
  float metal = clamp(s.metallic, 0.0, 1.0);
  vec3 f0 = mix(vec3(0.04), s.albedo, metal);
  vec3 diffuse_color = s.albedo * (1.0 - metal);
  float ca = max(s.clearcoat_roughness, 0.03);
  ca *= ca;
  vec3 total = vec3(0.0);
  // The frame lists its shadowed lights first.
  for (int i = 0; i < u_shadowed_count && i < BX_MAX_LIGHTS; ++i) {
    total += bx_light_one(i, true, s, world_pos, n, v, n_v, a, ca, f0, diffuse_color);
  }
  for (int i = u_shadowed_count; i < u_light_count && i < BX_MAX_LIGHTS; ++i) {
    total += bx_light_one(i, false, s, world_pos, n, v, n_v, a, ca, f0, diffuse_color);
  }
  // Ambient light and reflections.
  vec3 r = reflect(-v, n);
  vec3 irradiance;
  vec3 prefiltered;
  if (u_sky_on != 0) {
    irradiance = bx_sky_irradiance(n) * u_ambient_energy;
    prefiltered = textureLod(u_sky_cube, r, rough * u_sky_lod).rgb * u_ambient_energy;
  } else {
    irradiance = u_ambient;
    prefiltered = u_ambient;
  }
  vec2 ab = bx_env_brdf(rough, n_v);
  vec3 ambient = diffuse_color * irradiance + prefiltered * (f0 * ab.x + ab.y);
  if (s.clearcoat > 0.0) {
    float fc = bx_fresnel(n_v, vec3(0.04)).x * s.clearcoat;
    vec3 coat_env = (u_sky_on != 0 ? textureLod(u_sky_cube, r, sqrt(ca) * u_sky_lod).rgb * u_ambient_energy : u_ambient);
    ambient = ambient * (1.0 - fc) + coat_env * fc;
  }
  total += ambient * s.ao;
  return total + s.emission;
}
