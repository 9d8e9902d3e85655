// GCC 12's leak checker takes a dynamic thread-local block that begins 16 bytes into a page for glibc's old
// mmap layout, reads a bogus range from the 16 bytes before it (AddressSanitizer's chunk header) and crashes
// while it scans ("Tracer caught signal 11"). Where the block lands depends on the heap's layout, so a test
// program crashed at its exit now and then. This program puts such a block there on purpose; with the
// sanitizer build's settings the leak check at its exit must pass.
//   vexa_dynamic_tls_at_page_start MODULE
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uintptr_t kPageSize = 4096;
constexpr std::uintptr_t kBlockOffset = 16;
// malloc(32) takes 48 bytes in AddressSanitizer's heap: a block there follows the previous one at +48.
constexpr std::uintptr_t kChunkStep = 48;

std::uintptr_t PageOffset(const void* address)
{
    return reinterpret_cast<std::uintptr_t>(address) % kPageSize;
}

// Allocates blocks of the module's size until the next one will begin 16 bytes into a page; they stay
// allocated, so that the next allocation of that size takes the place after them.
bool FillUpToThePlaceBeforeAPageStart(std::vector<void*>& held)
{
    const std::uintptr_t wanted = (kBlockOffset + kPageSize - kChunkStep) % kPageSize;
    for (int i = 0; i < 100000; ++i) {
        held.push_back(std::malloc(32));
        if (PageOffset(held.back()) == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    auto touch = reinterpret_cast<char* (*)()>(dlsym(module, "TouchBlock"));
    std::vector<void*> held;
    if (!touch) {
        std::fprintf(stderr, "%s has no TouchBlock\n", argv[1]);
        return 1;
    }
    if (!FillUpToThePlaceBeforeAPageStart(held)) {
        std::fprintf(stderr, "no block of 32 bytes came 48 bytes before a page's 16th byte\n");
        return 1;
    }
    const char* block = touch();
    for (void* filler : held) {
        std::free(filler);
    }
    if (PageOffset(block) != kBlockOffset) {
        std::fprintf(stderr, "the thread-local block landed %zu bytes into its page, not 16\n",
                     static_cast<std::size_t>(PageOffset(block)));
        return 1;
    }
    return 0;
}
