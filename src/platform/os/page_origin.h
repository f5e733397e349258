#pragma once
#include <string>

namespace bx::os {

// The origin ("https://host:port") of the page the program runs in; "" outside a browser.
std::string page_origin();

}  // namespace bx::os
