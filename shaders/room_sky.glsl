// The room's sky: the colours of the room around the table for the background and for
// the light and reflections the sky gives. `room` fills the walls, `lamp` glows overhead,
// `accent` tints the horizon; `walls` says how much the walls enclose the view.
uniform vec3 room;  // color = #1c1a22
uniform vec3 lamp;  // color = #ffd9a0
uniform vec3 accent;  // color = #4a6a9a
uniform float walls;  // = 1.0

void surface(inout Surface s) {
  vec3 dir = normalize(v_world_pos - u_camera_pos);
  float up = dir.y;
  float enclosed = clamp(walls, 0.0, 3.0);
  vec3 wall = room * (0.55 + 0.25 * enclosed);
  vec3 floor_tone = room * 0.35;
  vec3 col = mix(wall, floor_tone, smoothstep(0.0, -0.5, up));
  col += accent * 0.35 * exp(-abs(up) * 6.0 / max(enclosed, 0.3));
  col += lamp * (0.8 * pow(max(up, 0.0), 4.0) + 0.25 * pow(max(up, 0.0), 24.0) * 4.0);
  s.albedo = vec3(0.0);
  s.emission = col;
  s.roughness = 1.0;
}
