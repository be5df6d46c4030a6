#pragma once
// Texts kept one after the other in chunks of a megabyte and found again by their offset: many
// small texts at the cost of their bytes alone. A full chunk is left as it is and a new one
// begun, so the texts are never copied again as the arena grows and never filled in advance.

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace filmeria {

class TextArena {
public:
    static constexpr std::size_t kChunkBits = 20;
    static constexpr std::size_t kChunkBytes = std::size_t{1} << kChunkBits;

    // Where the next text goes.
    std::size_t size() const { return size_; }
    // The text that starts at `offset`, as returned by size() before it was added.
    const char* at(std::size_t offset) const {
        return chunks_[offset >> kChunkBits].get() + (offset & (kChunkBytes - 1));
    }

    // Drops every text and keeps the chunks for the next ones.
    void clear() { size_ = 0; }

    // Makes room for `bytes` more (at most a chunk) in one chunk, so that the texts appended
    // next lie one after the other.
    void reserveMore(std::size_t bytes) {
        if ((chunks_.size() << kChunkBits) - size_ >= bytes)
            return;
        size_ = chunks_.size() << kChunkBits;
        chunks_.push_back(std::unique_ptr<char[]>(new char[kChunkBytes]));
    }
    // Adds `text` (room already made with reserveMore).
    void appendReserved(std::string_view text) {
        if (!text.empty())
            std::memcpy(chunks_[size_ >> kChunkBits].get() + (size_ & (kChunkBytes - 1)), text.data(),
                        text.size());
        size_ += text.size();
    }

private:
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace filmeria
