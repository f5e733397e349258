# The browser build: the same layers compiled to WebAssembly against the sysroot that
# tools/setup-web builds (SDL2, SDL2_image, FreeType, HarfBuzz, libwebp, libsodium and the
# header-only libraries). Configure with `tools/build-web`.
set(BRELVANO_WEB_SYSROOT "$ENV{BRELVANO_WEB_SYSROOT}" CACHE PATH "Libraries built by tools/setup-web")
if(NOT EXISTS "${BRELVANO_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "No web sysroot at '${BRELVANO_WEB_SYSROOT}': run tools/setup-web first")
endif()
set(web_inc "${BRELVANO_WEB_SYSROOT}/include")
set(web_lib "${BRELVANO_WEB_SYSROOT}/lib")

# Failures are values, but the JSON reader may still throw inside a layer that catches it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Coroutines hand control straight to the next one (symmetric transfer), which the compiler
# lowers to tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# Standard headers the browser toolchain's C++ library lacks, searched before its own. Its
# compiler then warns that the coroutine names it finds came from std::experimental.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(brelvano_deps_public INTERFACE)
target_include_directories(brelvano_deps_public SYSTEM INTERFACE ${web_inc})

add_library(brelvano_deps_private INTERFACE)
target_include_directories(brelvano_deps_private SYSTEM INTERFACE
  ${web_inc}/SDL2 ${web_inc}/freetype2 ${web_inc}/harfbuzz ${web_inc}/stb
  ${CMAKE_SOURCE_DIR}/cmake/web/include)
target_link_libraries(brelvano_deps_private INTERFACE
  ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2.a ${web_lib}/libharfbuzz.a ${web_lib}/libfreetype.a
  ${web_lib}/libwebpdemux.a ${web_lib}/libwebp.a ${web_lib}/libsodium.a)
target_link_options(brelvano_deps_private INTERFACE
  -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
  -lwebsocket.js -lidbfs.js -sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString]
  # Script helpers that SDL's browser code calls by name; in a file, out of the shell's reach.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl_script_deps.json)
file(WRITE ${CMAKE_BINARY_DIR}/sdl_script_deps.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# The platform's scripts (src/platform/**/*_web.js) run before the program starts.
file(GLOB_RECURSE web_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*_web.js)
foreach(script ${web_scripts})
  target_link_options(brelvano_deps_private INTERFACE "SHELL:--pre-js ${script}")
endforeach()

# Resources are preloaded at the root of the browser's file system.
set(BRELVANO_RESOURCE_ROOT "/")

# Turns the client's program into the page brelvano.html with its .js, .wasm and .data.
function(brelvano_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(pre "")
  foreach(dir shaders assets)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir})
      # SHELL: keeps each flag with its value; CMake would merge repeated flags otherwise.
      list(APPEND pre "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/${dir}@/${dir}")
    endif()
  endforeach()
  target_link_options(${target} PRIVATE -g2 "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/cmake/web/shell.html"
    "SHELL:--exclude-file *.md" ${pre})
  # The page is linked again when the shell, a platform script or a preloaded file changes.
  file(GLOB_RECURSE preloaded CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shaders/* ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/cmake/web/shell.html ${web_scripts} ${preloaded})
endfunction()
