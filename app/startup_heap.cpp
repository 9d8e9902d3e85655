// startup_heap.cpp -- a stretch of heap on transparent huge pages for the scene's textures, pictures and sounds
#include "app/startup_heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace {

constexpr size_t kMiB = size_t(1) << 20;
constexpr uintptr_t kHugePage = 2 * kMiB;
// The bundled scene's start-up writes about 50 MiB: 45 of texture storage, then the sounds and the
// pictures being decoded.
constexpr size_t kBlock = 16 * kMiB;
constexpr int kBlocks = 4;

// The whole huge pages inside a block are to be huge.
void AskForHugePages(void* block)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (start + kBlock) & ~(kHugePage - 1);
    if (first < end) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

// Writes one byte per page, so that the kernel's work of handing out fresh memory is done here.
void TouchPages(void* block)
{
    volatile unsigned char* bytes = static_cast<unsigned char*>(block);
    for (size_t offset = 0; offset < kBlock; offset += 4096) {
        bytes[offset] = 0;
    }
}

}  // namespace

void PrepareStartupHeap()
{
    // Buffers of up to two blocks come from the heap rather than from mappings of their own, and the heap
    // keeps what is freed, so that the blocks freed below are where the textures are stored next.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * kBlock));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kBlocks * kBlock));
    std::array<void*, kBlocks> blocks{};
    for (void*& block : blocks) {
        block = std::malloc(kBlock);
        if (block != nullptr) {
            AskForHugePages(block);
        }
    }
    const auto touchThenFree = [blocks] {
        for (void* block : blocks) {
            if (block != nullptr) {
                TouchPages(block);
            }
            std::free(block);
        }
    };
    try {
        std::thread(touchThenFree).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the blocks are freed untouched and their pages come as the textures need them.
        for (void* block : blocks) {
            std::free(block);
        }
    }
}
