#include "save_png.h"

#include <filesystem>

#include "platform/render/image.h"

// The one place the writer's code is compiled; tests that encode pictures include the header alone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace test {

void save_png(const bx::Image& img, const std::string& name) {
  std::filesystem::create_directories(BRELVANO_TEST_OUTPUT_DIR);
  const std::string path = std::string(BRELVANO_TEST_OUTPUT_DIR) + "/" + name + ".png";
  stbi_write_png(path.c_str(), img.width(), img.height(), 4, img.data(), img.width() * 4);
}

void save_png(const std::vector<std::uint8_t>& rgba, bx::ivec2 size, const std::string& name) {
  if (rgba.size() < static_cast<std::size_t>(size.x) * size.y * 4) return;
  std::filesystem::create_directories(BRELVANO_TEST_OUTPUT_DIR);
  const std::string path = std::string(BRELVANO_TEST_OUTPUT_DIR) + "/" + name + ".png";
  stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4);
}

}  // namespace test
