// A command's output as it is made, before it is written: text appended at
// its end, and room past its end where a record is written in place. A batch
// makes millions of records; building each in a buffer of its own and then
// copying it here cost more than a tenth of the batch's time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace kovra::command {

class OutputBuffer {
public:
    OutputBuffer& operator+=(std::string_view text) {
        append(text.data(), text.size());
        return *this;
    }
    OutputBuffer& operator+=(char c) {
        *room(1) = c;
        ++size_;
        return *this;
    }
    void append(const char* text, std::size_t count) {
        if (count == 0) return;
        std::memcpy(room(count), text, count);
        size_ += count;
    }
    void append(const char* first, const char* last) { append(first, static_cast<std::size_t>(last - first)); }
    void append(std::size_t count, char c) {
        std::memset(room(count), c, count);
        size_ += count;
    }

    // At least `count` bytes of room past the text, to be written and then
    // taken into it by endAt(the end of what was written).
    char* room(std::size_t count) {
        if (capacity_ - size_ < count) grow(count);
        return data_.get() + size_;
    }
    void endAt(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

    std::string_view view() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    void reserve(std::size_t count) {
        if (capacity_ < count) grow(count - size_);
    }

private:
    void grow(std::size_t count) {
        const std::size_t capacity = std::max({capacity_ * 2, size_ + count, std::size_t{256}});
        std::unique_ptr<char[]> data(new char[capacity]);  // left unwritten: only what is written is read
        if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace kovra::command
