// A heap block of bytes aligned to a page, for the large buffers of the
// file stages: vector loads and stores never split a cache line at its
// start, and the kernel copies whole pages into and out of it.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>

namespace zelmar::platform {

class AlignedBuffer {
 public:
  static constexpr std::size_t kAlignment = 4096;

  // `size` bytes, not cleared. Throws std::bad_alloc when memory runs out.
  explicit AlignedBuffer(std::size_t size)
      : data_(static_cast<char*>(
            std::aligned_alloc(kAlignment, (size + kAlignment - 1) / kAlignment * kAlignment))),
        size_(size) {
    if (data_ == nullptr && size != 0) throw std::bad_alloc();
  }

  char* data() { return data_.get(); }
  std::size_t size() const { return size_; }
  std::span<char> span() { return {data_.get(), size_}; }

 private:
  struct Free {
    void operator()(char* p) const { std::free(p); }
  };
  std::unique_ptr<char, Free> data_;
  std::size_t size_;
};

}  // namespace zelmar::platform
