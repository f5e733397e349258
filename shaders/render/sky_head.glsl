#line 1 107
#define FRAGMENT_STAGE
#define SKY_PASS
in vec3 f_world_pos;
layout(location = 0) out vec4 o_color;
vec3 v_world_pos;
vec3 v_normal;
vec2 v_uv;
vec4 v_color;
vec3 v_local_pos;
