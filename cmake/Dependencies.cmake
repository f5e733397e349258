# Third-party libraries come from the system (Debian's -dev packages, see tools/setup).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
pkg_check_modules(GFX REQUIRED IMPORTED_TARGET epoxy freetype2 harfbuzz libwebp)
pkg_check_modules(NETLIBS REQUIRED IMPORTED_TARGET libcurl openssl libsodium)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)

# What layers above the platform may see: JSON and math only.
add_library(brelvano_deps_public INTERFACE)
target_link_libraries(brelvano_deps_public INTERFACE nlohmann_json::nlohmann_json glm::glm Threads::Threads)

# Only src/platform links these directly.
add_library(brelvano_deps_private INTERFACE)
target_link_libraries(brelvano_deps_private INTERFACE PkgConfig::SDL2 PkgConfig::GFX PkgConfig::NETLIBS)
target_include_directories(brelvano_deps_private INTERFACE /usr/include/stb)
