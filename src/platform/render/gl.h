#pragma once
// GL entry points for the renderer's own .cpp files; never included from a public header.
#include <epoxy/gl.h>
