/*
 * Replaces the global operator new and delete so that each call passes through Allocate,
 * AllocateAligned or Free, which count it while g_on is set. The totals are never reset, so a
 * measurement is the difference between two Read calls.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace alloc_count {
namespace {
std::atomic<bool> g_on{false};
std::atomic<std::int64_t> g_allocations{0};
std::atomic<std::int64_t> g_frees{0};

void* Allocate(std::size_t size) {
    // Relaxed order is enough: the counters need only be atomic, as no other data is published
    // through them.
    if (g_on.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would look like running out of memory, so one byte is
    // requested instead.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (g_on.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc traditionally wants a multiple of the alignment: 20 bytes at 16 gives 35 / 16
    // * 16 = 32. Size 0 rounds to 0, so a full alignment unit is requested below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

void Free(void* p) {
    // Deleting null releases nothing and is not counted. A block allocated before counting began
    // still counts here, so frees can exceed allocations.
    if (p != nullptr && g_on.load(std::memory_order_relaxed)) {
        g_frees.fetch_add(1, std::memory_order_relaxed);
    }
    std::free(p);
}
} // namespace

void Enable(bool on) {
    g_on.store(on);
}

Counts Read() {
    return {g_allocations.load(), g_frees.load()};
}

} // namespace alloc_count

void* operator new(std::size_t size) {
    return alloc_count::Allocate(size);
}
void* operator new[](std::size_t size) {
    return alloc_count::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so bad_alloc becomes the
    // null this form promises.
    try {
        return alloc_count::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return alloc_count::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return alloc_count::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return alloc_count::AllocateAligned(size, alignment);
}
// Memory from malloc and aligned_alloc is released by the same std::free, so all delete forms can
// share Free and ignore size and alignment.
void operator delete(void* p) noexcept {
    alloc_count::Free(p);
}
void operator delete[](void* p) noexcept {
    alloc_count::Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    alloc_count::Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    alloc_count::Free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    alloc_count::Free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    alloc_count::Free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    alloc_count::Free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    alloc_count::Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    alloc_count::Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    alloc_count::Free(p);
}
