#line 1 103
#define FRAGMENT_STAGE
in vec3 f_world_pos;
in vec3 f_normal;
in vec2 f_uv;
in vec4 f_color;
in vec3 f_local_pos;
layout(location = 0) out vec4 o_color;

vec3 v_world_pos;
vec3 v_normal;
vec2 v_uv;
vec4 v_color;
vec3 v_local_pos;
