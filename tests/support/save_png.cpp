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

}  // namespace test
