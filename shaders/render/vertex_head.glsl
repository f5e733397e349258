#line 1 101
#define VERTEX_STAGE
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_instance;
layout(location = 8) in vec4 a_instance_color;

uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;

out vec3 f_world_pos;
out vec3 f_normal;
out vec2 f_uv;
out vec4 f_color;
out vec3 f_local_pos;

// What the program text may read; fragment-only words are stubbed so it compiles here.
vec3 v_world_pos;
vec3 v_normal;
vec2 v_uv;
vec4 v_color;
vec3 v_local_pos;
#define dFdx(x) ((x) * 0.0)
#define dFdy(x) ((x) * 0.0)
#define fwidth(x) ((x) * 0.0)
#define discard return
