// The surface-program interface shared by the renderer and every material.
//
// A surface program is a GLSL file under shaders/ that declares its own inputs as uniforms and
// defines `void surface(inout Surface s)`. It may also define
// `void vertex(inout vec3 local_pos, inout vec3 local_normal, inout vec2 uv)` when it has
// `#define HAS_VERTEX` at its top. Such a program is compiled into both stages, so its text must
// also compile in the vertex stage (there dFdx/dFdy/fwidth give 0 and `discard` returns).
//
// Surface: all values linear. `normal` is in world space and arrives filled with the interpolated,
// normalised normal (turned toward the viewer on two-sided materials). Defaults before surface():
// albedo = vertex colour (white without one), alpha 1, roughness 0.5, metallic 0, emission 0,
// clearcoat 0, clearcoat_roughness 0.1, ao 1.
//
// Fragment inputs: v_world_pos, v_normal (world), v_uv, v_color (vertex colour times instance
// colour, linear), v_local_pos (object space); uniforms u_time (seconds) and u_camera_pos (world);
// helpers srgb_to_linear() and surface_tbn() (tangent, bitangent, normal from the derivatives of
// position and uv). `discard` is allowed and also cuts the shadow the surface casts.
//
// Inputs: `uniform TYPE NAME; // = V1, V2, ...` gives NAME that default when the material leaves
// it unset; `uniform vec3 NAME; // color = #rrggbb` (or vec4 with #rrggbbaa) marks a colour: the
// material's sRGB colour and the default are converted to linear when uploaded. Samplers
// (`uniform sampler2D NAME;`) are set by name; unset ones read opaque white. Inputs the program
// does not declare are ignored. Names starting with u_ belong to the renderer.
//
// Programs are generated from the text, a define list ("NAME" or "NAME=VALUE") and
// `#include "include/x.glsl"` lines resolved under shaders/ (recursively, each file once). The
// variant key is the program name and its sorted define list; each key compiles once per run.
// A pre-built variant shaders/baked/<key in lower case, blanks as _>.glsl (the program with its
// includes resolved and its defines written in) is used when present.
//
// Render states (opaque or alpha-blended, unshaded, two-sided, depth test and write) are material
// settings; casting shadows is a node switch. Unshaded shows albedo + emission without lighting.
// A program that fails to compile draws as unshaded magenta.
//
// Sky programs are surface programs drawn unshaded on the sphere at infinity and captured for
// ambient light and reflections: there v_normal and s.normal are the view direction (away from the
// viewer), v_world_pos = u_camera_pos + that direction, v_local_pos the direction too, v_uv
// (longitude 0..1 from +x toward +z, latitude 0 at the bottom to 1 at the top) and v_color white.
// The sky's colour is s.albedo + s.emission.

struct Surface {
  vec3 albedo;
  float alpha;
  float roughness;
  float metallic;
  vec3 normal;
  vec3 emission;
  float clearcoat;
  float clearcoat_roughness;
  float ao;
};

uniform float u_time;
uniform vec3 u_camera_pos;

vec3 srgb_to_linear(vec3 c) {
  vec3 lo = c / 12.92;
  vec3 hi = pow((c + 0.055) / 1.055, vec3(2.4));
  return mix(hi, lo, vec3(lessThanEqual(c, vec3(0.04045))));
}

mat3 surface_tbn() {
  vec3 dp1 = dFdx(v_world_pos);
  vec3 dp2 = dFdy(v_world_pos);
  vec2 duv1 = dFdx(v_uv);
  vec2 duv2 = dFdy(v_uv);
  vec3 n = normalize(v_normal);
  vec3 dp2perp = cross(dp2, n);
  vec3 dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float m = max(dot(t, t), dot(b, b));
  float inv = m > 0.0 ? inversesqrt(m) : 0.0;
  return mat3(t * inv, b * inv, n);
}
