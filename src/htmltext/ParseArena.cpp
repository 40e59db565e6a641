/*
 * Serves gumbo's allocation callbacks from chunks, with one free list per size class and a doubly
 * linked list for blocks too big for a class. A freed small block stores the link to the next free
 * one in its own first bytes and returns to its chunk only when the arena is destroyed.
 */
#include "ParseArena.h"

#include <cstdlib>
#include <new>

namespace tarvik
{

ParseArena::~ParseArena()
{
    for (void *chunk : m_chunks)
        std::free(chunk);
    while (m_large) {
        Large *next = m_large->next;
        std::free(m_large);
        m_large = next;
    }
}

void ParseArena::setOptions(GumboOptions &options)
{
    options.allocator = &ParseArena::allocate;
    options.deallocator = &ParseArena::deallocate;
    options.userdata = this;
}

void *ParseArena::allocate(void *userdata, size_t n)
{
    auto *self = static_cast<ParseArena *>(userdata);
    if (n > (size_t(16) << (kClasses - 1)))
        return self->allocateLarge(n);
    // 40 bytes fall into class 2, a block of 64, and take 80 with the header.
    const size_t c = classOf(n);
    if (void *p = self->m_free[c]) {
        self->m_free[c] = *static_cast<void **>(p);
        return p;
    }
    const size_t need = kHeader + (size_t(16) << c);
    // The rest of the old chunk is given up. Even the first chunk holds the largest class with its
    // header.
    if (self->m_left < need) {
        const size_t size =
            self->m_chunks.size() < 3 ? kFirstChunk << self->m_chunks.size() : kMaxChunk;
        void *chunk = std::malloc(size);
        if (!chunk)
            throw std::bad_alloc();
        self->m_chunks.push_back(chunk);
        self->m_next = static_cast<char *>(chunk);
        self->m_left = size;
    }
    char *block = self->m_next;
    self->m_next += need;
    self->m_left -= need;
    reinterpret_cast<size_t *>(block + kHeader)[-1] = c;
    return block + kHeader;
}

void *ParseArena::allocateLarge(size_t n)
{
    auto *l = static_cast<Large *>(std::malloc(sizeof(Large) + n));
    if (!l)
        throw std::bad_alloc();
    l->prev = nullptr;
    l->next = m_large;
    if (m_large)
        m_large->prev = l;
    m_large = l;
    l->pad[1] = kLarge;
    return l + 1;
}

void ParseArena::deallocate(void *userdata, void *p)
{
    if (!p)
        return;
    auto *self = static_cast<ParseArena *>(userdata);
    // The word just before the block tells both kinds apart, so both allocation paths must fill
    // it.
    const size_t c = static_cast<size_t *>(p)[-1];
    if (c == kLarge) {
        Large *l = static_cast<Large *>(p) - 1;
        (l->prev ? l->prev->next : self->m_large) = l->next;
        if (l->next)
            l->next->prev = l->prev;
        std::free(l);
        return;
    }
    *static_cast<void **>(p) = self->m_free[c];
    self->m_free[c] = p;
}

} // namespace tarvik
