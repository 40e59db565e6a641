#pragma once

// The memory of one parse. gumbo makes and frees many small blocks (a node,
// a string, a vector per element); taking them from a few large chunks and
// reusing freed ones by size class is faster than the system allocator, and
// the whole tree goes at once at the end. That also spares gumbo's own
// recursive freeing, which would overflow the stack on a page nested a few
// hundred thousand levels deep.

#include <bit>
#include <cstddef>
#include <gumbo.h>
#include <vector>

namespace tarvik
{

class ParseArena
{
public:
    ParseArena() = default;
    ParseArena(const ParseArena &) = delete;
    ParseArena &operator=(const ParseArena &) = delete;
    ~ParseArena();

    // Makes gumbo take its memory from this arena, which must outlive the
    // parse's output.
    void setOptions(GumboOptions &options);

private:
    // Every block is preceded by a header: the size class, or kLarge.
    static constexpr size_t kHeader = 16;
    static constexpr size_t kClasses = 9; // 16 .. 4096 bytes
    static constexpr size_t kLarge = kClasses;
    // Chunks grow from a size that suits a small page to one below the size
    // the system allocator maps afresh, so chunks freed by one parse serve
    // the next without new page faults.
    static constexpr size_t kFirstChunk = 8 * 1024;
    static constexpr size_t kMaxChunk = 64 * 1024;

    struct Large {
        Large *prev;
        Large *next;
        size_t pad[2]; // the class header sits in the last word
    };
    static_assert(sizeof(Large) == 2 * kHeader);

    static size_t classOf(size_t n) { return n <= 16 ? 0 : size_t(std::bit_width(n - 1)) - 4; }

    static void *allocate(void *userdata, size_t n);
    void *allocateLarge(size_t n);
    static void deallocate(void *userdata, void *p);

    std::vector<void *> m_chunks;
    char *m_next = nullptr;
    size_t m_left = 0;
    void *m_free[kClasses] = {};
    Large *m_large = nullptr;
};

} // namespace tarvik
