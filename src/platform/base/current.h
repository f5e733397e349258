#pragma once
#include <cassert>

namespace bx {

// Makes T a single instance reached by name: T::current() is the instance made last and
// still alive. The program makes one of each in main(); a test makes its own, which stands
// in for the program's while it lives and hands back the one before it when freed.
// current_or_null() is for code that also runs where no instance was made (a widget's
// click sound in a test without sound); everything else uses current().
template <class T>
class Current {
 public:
  static T& current() {
    assert(s_current && "no instance made");
    return *static_cast<T*>(s_current);
  }
  static T* current_or_null() { return s_current ? static_cast<T*>(s_current) : nullptr; }

  Current(const Current&) = delete;
  Current& operator=(const Current&) = delete;

 protected:
  Current() : _previous(s_current) { s_current = this; }
  ~Current() {
    if (s_current == this) s_current = _previous;
  }

 private:
  // The base, not T: T is not whole yet while this constructor runs.
  inline static Current* s_current = nullptr;
  Current* _previous;
};

}  // namespace bx
