/*
 * Replaces the program's global new and delete with malloc and free, charging each allocation to
 * the innermost live AllocationLimit of the calling thread. Limits nest: each remembers the one
 * active when it was made and puts it back when lifted.
 */
#include "support/allocation_limit.h"

#include <cstdlib>
#include <new>

namespace qb::test {
namespace {

// Null means no limit, and new then allocates without counting.
thread_local AllocationLimit* active = nullptr;

}  // namespace

AllocationLimit::AllocationLimit(std::size_t bytes) : left_(bytes), outer_(active) {
  active = this;
}

AllocationLimit::~AllocationLimit() { Lift(); }

void AllocationLimit::Lift() {
  // A repeated Lift, as from the destructor after an explicit one, restores the outer limit only
  // once.
  if (lifted_) return;
  lifted_ = true;
  active = outer_;
}

// With 100 bytes left, Take(60) leaves 40. Take(50) then fails and sets reached_, and every later
// Take succeeds without counting.
bool AllocationLimit::Take(std::size_t n) {
  if (reached_) return true;
  if (n > left_) {
    reached_ = true;
    return false;
  }
  left_ -= n;
  return true;
}

}  // namespace qb::test

// The allocator of this program, in every plain form, so that each delete
// meets the new that made the block (the aligned forms stay the library's).
namespace {

void* Allocate(std::size_t n) {
  if (qb::test::AllocationLimit* limit = qb::test::active; limit && !limit->Take(n))
    throw std::bad_alloc();
  // A zero-byte new asks malloc for one byte, so it gets a block rather than a possible null that
  // would throw.
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}

// The nothrow forms turn the same refusal into a null return.
void* AllocateOrNull(std::size_t n) noexcept {
  try {
    return Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
