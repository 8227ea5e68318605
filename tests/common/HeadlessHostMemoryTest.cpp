// The headless host when memory runs out: a surface that cannot be allocated is reported
// as the Windows host reports it (out of memory), and the control keeps its old size.
// This program replaces the global allocation functions so that a test can make every
// large allocation fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "common/HeadlessHost.h"
#include "common/Host.h"
#include "common/Numeric.h"

namespace {

// While set, an allocation of this many bytes or more fails.
std::size_t g_fail_from = 0;

void* Allocate(std::size_t size) {
  if (g_fail_from != 0 && size >= g_fail_from) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace qbx {
namespace {

// Makes allocations of at least bytes fail while it lives.
class LargeAllocationsFail {
 public:
  explicit LargeAllocationsFail(std::size_t bytes) { g_fail_from = bytes; }
  ~LargeAllocationsFail() { g_fail_from = 0; }
  LargeAllocationsFail(const LargeAllocationsFail&) = delete;
  LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};

// A control that takes whatever size it is given and counts its Resize calls.
class Plain : public Control {
 public:
  using Control::Control;
  void Resize() override { ++resizes; }
  int resizes = 0;
};

// A control that sets its own width in Resize, as the sliders do.
class Widening : public Control {
 public:
  using Control::Control;
  void Resize() override {
    if (host_.Width() < 1500) host_.SetWidth(30000);  // 2000 pixels
  }
};

constexpr std::size_t kMegabyte = 1 << 20;

TEST(HeadlessHostMemory, ASurfaceThatCannotBeAllocatedIsReportedAndTheOldSizeKept) {
  HeadlessHost host;
  Plain& c = host.Create<Plain>(nullptr, std::pair{1500.0f, 1500.0f});  // 100 x 100 pixels
  c.resizes = 0;
  {
    LargeAllocationsFail fail(kMegabyte);
    EXPECT_NO_THROW(host.SetExtent(30000, 30000));  // 2000 x 2000 pixels, 16 MB
  }
  EXPECT_EQ(host.errors, (std::vector<ErrorKind>{ErrorKind::OutOfMemory}));
  EXPECT_EQ(host.Width(), 1500);
  EXPECT_EQ(host.Height(), 1500);
  EXPECT_EQ(host.surface().Width(), 100);
  EXPECT_EQ(host.surface().Height(), 100);
  EXPECT_EQ(c.resizes, 0);

  host.ClearRecords();
  host.SetExtent(30000, 30000);
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(host.surface().Width(), 2000);
  EXPECT_EQ(c.resizes, 1);
}

TEST(HeadlessHostMemory, AControlsOwnSizeThatCannotBeAllocatedStopsItsResize) {
  HeadlessHost host;
  host.Create<Widening>(nullptr, std::pair{1500.0f, 150.0f});
  host.ClearRecords();
  {
    LargeAllocationsFail fail(kMegabyte);
    EXPECT_NO_THROW(host.SetExtent(900, 3000));  // the control then asks for 2000 x 200
  }
  EXPECT_EQ(host.errors, (std::vector<ErrorKind>{ErrorKind::OutOfMemory}));
  EXPECT_EQ(host.Width(), 900);  // the container's size stands, the control's own did not
  EXPECT_EQ(host.Height(), 3000);
}

}  // namespace
}  // namespace qbx
