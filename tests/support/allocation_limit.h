#pragma once
// A budget of memory for what this thread allocates with new while the limit
// lives: the first allocation past it throws std::bad_alloc, as on a machine
// whose memory ran out. What is freed meanwhile is not given back to the
// budget. Once one allocation was refused the rest go through, as they do
// when a reader that met the shortage has let go of what it held. Only a test
// program linked with qb_test_allocation_limit has it.
#include <cstddef>

namespace qb::test {

class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t bytes);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

  // True once an allocation was refused.
  bool Reached() const { return reached_; }
  // Ends the limit before the end of its scope.
  void Lift();

  // For the allocator: false when n bytes are the first beyond what is left.
  bool Take(std::size_t n);

 private:
  std::size_t left_;
  bool reached_ = false;
  AllocationLimit* outer_;
  bool lifted_ = false;
};

}  // namespace qb::test
