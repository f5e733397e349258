// Shared by the finish, cloth and pocket programs: the noise texture, the pocket
// circles and a height-to-normal bump.

uniform sampler2D noise;
uniform vec3 pockets[6];  // world x, world z, hole radius in world units

// The noise texture holds fractal noise in 0..1 and tiles seamlessly.
float noise1(vec2 p) { return texture(noise, p).r; }
// Two decorrelated lookups, centred on 0.
float noise_s(vec2 p) { return texture(noise, p).r * 2.0 - 1.0; }
float fbm2(vec2 p) { return 0.65 * noise1(p) + 0.35 * noise1(p * 3.7 + vec2(0.31, 0.77)); }

float hash21(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}

// Inside one of the six pocket circles, by world x and z.
bool in_pocket(vec3 world) {
  for (int i = 0; i < 6; ++i) {
    vec2 d = world.xz - pockets[i].xy;
    if (dot(d, d) < pockets[i].z * pockets[i].z) return true;
  }
  return false;
}

// Tilts the normal by a height field given in world units (screen-space derivatives,
// so no tangents are needed).
vec3 bump_normal(vec3 n, float height) {
  vec3 dpdx = dFdx(v_world_pos), dpdy = dFdy(v_world_pos);
  float dhdx = dFdx(height), dhdy = dFdy(height);
  vec3 r1 = cross(dpdy, n), r2 = cross(n, dpdx);
  float det = dot(dpdx, r1);
  if (abs(det) < 1e-12) return n;
  vec3 grad = sign(det) * (dhdx * r1 + dhdy * r2);
  vec3 bent = abs(det) * n - grad;
  float len = length(bent);
  return len > 1e-12 ? bent / len : n;
}
