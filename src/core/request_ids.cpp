#include "core/request_ids.h"

#include "platform/io/crypto.h"

namespace brelvano {

std::string RequestIds::make_id() { return bx::to_hex(bx::random_bytes(16)); }

const std::string& RequestIds::request(const std::string& key) {
  auto it = _ids.find(key);
  if (it == _ids.end()) it = _ids.emplace(key, make_id()).first;
  return it->second;
}

void RequestIds::settle(const std::string& key, int status) {
  const bool kept = status <= 0 || status >= 500 || status == 408 || status == 409 || status == 425;
  if (!kept) _ids.erase(key);
}

}  // namespace brelvano
