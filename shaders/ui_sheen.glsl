// A shine that sweeps across a control now and then: a soft diagonal band of the tint,
// crossing in 0.9 s once every `every` seconds, starting `offset` seconds into the cycle.
precision highp float;
uniform float every;     // = 5.0
uniform float strength;  // = 0.45
uniform float offset;    // = 0.0
uniform vec4 tint;       // color = #fff2cc

vec4 shade() {
  vec2 uv = UV;
  const float SWEEP = 0.9;
  float cycle = max(every, SWEEP + 0.1);
  float t = mod(TIME + offset, cycle);
  if (t > SWEEP) return vec4(0.0);
  float k = t / SWEEP;
  // Slanted coordinate: the band leans like light on glass.
  float s = uv.x + (1.0 - uv.y) * 0.35 / max(ASPECT, 0.25);
  float centre = mix(-0.35, 1.7, k);
  float d = abs(s - centre);
  float band = (1.0 - smoothstep(0.0, 0.16, d)) + 0.45 * (1.0 - smoothstep(0.0, 0.05, abs(s - centre + 0.2)));
  // Fade in and out at the ends of the sweep so it never pops.
  float life = smoothstep(0.0, 0.15, k) * (1.0 - smoothstep(0.8, 1.0, k));
  return vec4(tint.rgb, clamp(band * life * strength, 0.0, 1.0) * tint.a);
}

