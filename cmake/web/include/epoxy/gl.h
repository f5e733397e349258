#pragma once
// The browser gives the OpenGL ES 3.0 entry points (WebGL 2) directly: no loader is needed,
// so the desktop's loader header maps onto the ES one.
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
