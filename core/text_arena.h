#pragma once
// Texts kept one after the other in chunks of two megabytes and found again by their offset:
// many small texts at the cost of their bytes alone. A full chunk is left as it is and a new one
// begun, so the texts are never copied again as the arena grows and never filled in advance;
// each chunk is one huge page where the system has them.
#include "core/large_buffer_allocator.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace filmeria {

class TextArena {
public:
    static constexpr std::size_t kChunkBits = 21;
    static constexpr std::size_t kChunkBytes = std::size_t{1} << kChunkBits;

    // Where the next text goes.
    std::size_t size() const { return size_; }
    // The text that starts at `offset`, as returned by size() before it was added.
    const char* at(std::size_t offset) const { return place(offset); }

    // Drops every text and keeps the chunks for the next ones.
    void clear() { size_ = 0; }

    // Makes room for `bytes` more (at most a chunk) in one chunk, so that the texts appended
    // next lie one after the other; the chunks kept by clear() are filled again first.
    void reserveMore(std::size_t bytes) {
        std::size_t chunk = size_ >> kChunkBits;
        if (chunk < chunks_.size()) {
            if (kChunkBytes - (size_ & (kChunkBytes - 1)) >= bytes)
                return;
            ++chunk; // the rest of this one is left
        }
        size_ = chunk << kChunkBits;
        if (chunk == chunks_.size())
            chunks_.push_back(Chunk(LargeBufferAllocator<char>().allocate(kChunkBytes)));
    }
    // Adds `text` (room already made with reserveMore).
    void appendReserved(std::string_view text) {
        if (!text.empty())
            std::memcpy(place(size_), text.data(), text.size());
        size_ += text.size();
    }

private:
    char* place(std::size_t offset) const {
        return chunks_[offset >> kChunkBits].get() + (offset & (kChunkBytes - 1));
    }

    struct Release {
        void operator()(char* chunk) const { LargeBufferAllocator<char>().deallocate(chunk, kChunkBytes); }
    };
    using Chunk = std::unique_ptr<char[], Release>;
    std::vector<Chunk> chunks_;
    std::size_t size_ = 0;
};

} // namespace filmeria
