#pragma once
// The browser gives the OpenGL ES 3.0 entry points (WebGL 2) directly, so no loader is
// needed: the desktop loader's header maps onto the ES headers, with the few loader
// queries the renderer asks answered for WebGL 2.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <cstring>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }

// Extensions the context has, by their GL names ("GL_EXT_color_buffer_float").
inline bool epoxy_has_gl_extension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
}

// Desktop-only names, never reached on WebGL 2 (the queries above say so), kept so the
// shared renderer compiles unchanged.
#ifndef GL_TIME_ELAPSED
#define GL_TIME_ELAPSED 0x88BF
#endif
#ifndef GL_TEXTURE_CUBE_MAP_SEAMLESS
#define GL_TEXTURE_CUBE_MAP_SEAMLESS 0x884F
#endif
inline void glGetQueryObjectui64v(GLuint id, GLenum pname, GLuint64* out) {
  GLuint v = 0;
  glGetQueryObjectuiv(id, pname, &v);
  *out = v;
}
