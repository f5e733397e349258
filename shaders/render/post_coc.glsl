// The far-blur source: each pixel weighted by how far past the focus it lies, so the blur
// spreads only what is itself out of focus (near edges do not bleed into the background).
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform sampler2D u_depth;
uniform vec4 u_dof;  // near plane, far plane, blur start distance, transition
void main() {
  float d = texture(u_depth, v_uv).r * 2.0 - 1.0;
  float n = u_dof.x, f = u_dof.y;
  float dist = 2.0 * n * f / max(f + n - d * (f - n), 1e-6);
  float k = clamp((dist - u_dof.z) / max(u_dof.w, 1e-4), 0.0, 1.0);
  o_color = vec4(texture(u_source, v_uv).rgb * k, k);
}
