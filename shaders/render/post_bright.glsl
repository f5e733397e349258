// What glows: the part above the threshold, plus a share of everything (bloom).
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_texel;
uniform float u_threshold;
uniform float u_bloom;
uniform float u_exposure;
void main() {
  vec3 c = vec3(0.0);
  c += texture(u_source, v_uv + u_texel * vec2(-0.5, -0.5)).rgb;
  c += texture(u_source, v_uv + u_texel * vec2(0.5, -0.5)).rgb;
  c += texture(u_source, v_uv + u_texel * vec2(-0.5, 0.5)).rgb;
  c += texture(u_source, v_uv + u_texel * vec2(0.5, 0.5)).rgb;
  c *= 0.25 * u_exposure;
  o_color = vec4(max(c - vec3(u_threshold), vec3(0.0)) + c * u_bloom, 1.0);
}
