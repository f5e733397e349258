/*
 * Outside a browser there is no page, hence no origin.
 */
#include "platform/os/page_origin.h"

namespace bx::os {

std::string page_origin() { return {}; }

}  // namespace bx::os
