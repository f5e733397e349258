// The ordinary material: a colour (times the vertex colour and an optional texture), roughness,
// metallic, emission, and a rim light for glassy looks.
uniform vec4 albedo; // color = #ffffffff
uniform sampler2D albedo_map;
uniform int use_map; // = 0
uniform float roughness; // = 0.5
uniform float metallic; // = 0.0
uniform vec3 emission; // color = #000000
uniform float emission_energy; // = 1.0
uniform float rim; // = 0.0

void surface(inout Surface s) {
  vec4 c = albedo * v_color;
  if (use_map != 0) c *= texture(albedo_map, v_uv);
  s.albedo = c.rgb;
  s.alpha = c.a;
  s.roughness = roughness;
  s.metallic = metallic;
  s.emission = emission * emission_energy;
  if (rim > 0.0) {
    float f = 1.0 - max(dot(normalize(s.normal), normalize(u_camera_pos - v_world_pos)), 0.0);
    s.emission += vec3(rim * f * f * 0.5) * c.rgb;
  }
}
