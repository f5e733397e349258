#pragma once
#include <map>
#include <string>

namespace brelvano {

// The ids that make money operations idempotent. A key names one operation (built by the
// caller from whatever makes two attempts the same); it keeps its id until an answer proves
// the operation settled, so a retry after a lost answer sends the same id and the server
// never charges twice. Held in memory for the run only.
class RequestIds {
 public:
  // The id held for the key, or a new one: 16 bytes from the system's secure random
  // source as 32 lower-case hex digits.
  const std::string& request(const std::string& key);
  // After an answer with this status: drops the key's id when the answer is definite. No
  // answer (0), a server failure (500 and up), and 408, 409 and 425 — which do not prove the
  // operation did not happen — keep it for the retry.
  void settle(const std::string& key, int status);

  bool holds(const std::string& key) const { return _ids.contains(key); }
  static std::string make_id();

 private:
  std::map<std::string, std::string> _ids;
};

}  // namespace brelvano
